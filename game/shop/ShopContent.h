#pragma once
// The shop's authored offers (content/shop.json): the shop's tiles by category and the three
// daily-deal tiles. The file is checked whole at load; with any problem every problem is logged
// (file, entry, field) and a small built-in catalogue stands in, so the shop never shows half a
// file. Chest and card ids are checked against the loaded chests and ships.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/content/Content.h"
#include "game/shop/PurchaseKinds.h"
#include "game/shop/ShopEvents.h"

namespace game {

struct ShopOffer {
    PurchasePtr Config;
    ShopCategory Category = ShopCategory::SpecialOffer;
    bool BackToShopWhenNotEnough = false;  // an unaffordable tap scrolls to the currency section
};

struct ShopCatalogue {
    std::vector<ShopOffer> Offers;        // authored order
    std::vector<PurchasePtr> DailyDeals;  // their card is chosen each day
    bool Ok = true;
    std::vector<std::string> Errors;

    // Every offer paid through the store (the products the store registers).
    std::vector<std::shared_ptr<IAPPurchaseConfig>> StoreOffers() const;
    PurchasePtr Find(const std::string& id) const;
};

class ShopContent {
  public:
    static constexpr const char* kFileName = "shop.json";
    // Parses `text` (the file's contents) against the given chests and ships.
    static ShopCatalogue Parse(const std::string& text, const GameContent& content);
    static ShopCatalogue LoadFrom(const std::filesystem::path& dir, const GameContent& content);
    // The current catalogue; read from Content::ResolveDir() on first use, problems logged.
    static const ShopCatalogue& Current();
    static void Set(ShopCatalogue catalogue);
    static void Reset();
    static const char* FallbackText();
};

}  // namespace game
