#pragma once
// How the shop's pieces talk to each other: the purchase manager, the offer tiles, the shop
// screen and its popups. Raising an event nobody listens to does nothing.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/cards/DeckCardInstance.h"

namespace game {

class ChestConfig;

// The shop's sections, top to bottom.
enum class ShopCategory { SpecialOffer = 0, Chests = 1, Hard = 2, Soft = 3 };

class ShopEvents {
  public:
    // The shop screen opens (true) or closes (false).
    static inline eng::Event<bool> OnShopView;
    static inline eng::Event<ShopCategory, bool> OnScrollShopCategory;  // category, animated
    // A purchase granted copies of one card.
    static inline eng::Event<const DeckCardInstance&, int> OnSingleCardReward;
    static inline eng::Event<const std::shared_ptr<ChestConfig>&> OnIAPChestPopup;
    // Play a flying-currency animation with this many icons.
    static inline eng::Event<int> OnSoftAnim;
    static inline eng::Event<int> OnHardAnim;
    static inline eng::Event<> OnIAPLoaded;  // the store finished starting
    // Any offer was granted; the offer's ID.
    static inline eng::Event<const std::string&> OnDealBought;
    static inline eng::Event<> IAPStart;     // a store purchase started
    static inline eng::Event<bool> IAPDone;  // a store purchase ended

    // Drops every subscriber (between tests).
    static void ClearAll() {
        OnShopView.Clear();
        OnScrollShopCategory.Clear();
        OnSingleCardReward.Clear();
        OnIAPChestPopup.Clear();
        OnSoftAnim.Clear();
        OnHardAnim.Clear();
        OnIAPLoaded.Clear();
        OnDealBought.Clear();
        IAPStart.Clear();
        IAPDone.Clear();
    }
};

}  // namespace game
