#pragma once
// Shared by the shop tests: the economy fixture plus a purchase manager whose store keeps its
// state in the test's data folder, starts at the next frame and answers through a scripted sheet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/PurchaseSheet.h"
#include "game/shop/KorvanIAPAdapter.h"
#include "game/shop/KorvanIAPManager.h"
#include "game/shop/ShopEvents.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace shoptest {

inline std::shared_ptr<game::IAPPurchaseConfig> StoreOffer(const std::string& id, double price,
                                                           int soft = 0, int hard = 0,
                                                           bool onlyOnce = false) {
    auto offer = std::make_shared<game::IAPPurchaseConfig>();
    offer->ID = id;
    offer->Title = id;
    offer->StorePrice = price;
    offer->SoftQuantity = soft;
    offer->HardQuantity = hard;
    offer->OnlyOnce = onlyOnce;
    if (onlyOnce) offer->PlayerPref = "OB_Test_" + id;
    return offer;
}

inline eng::StoreSettings StoreSettingsFor(
    const std::filesystem::path& dataDir,
    const std::vector<std::shared_ptr<game::IAPPurchaseConfig>>& offers, double delay = 0) {
    eng::StoreSettings settings;
    settings.stateFile = dataDir / game::KorvanIAPManager::kStateFileName;
    settings.initDelaySeconds = delay;
    for (const auto& offer : offers) settings.prices[offer->ID] = offer->StorePrice;
    return settings;
}

// What the shop's events said during a test.
struct ShopEventLog {
    std::vector<bool> done;
    int started = 0;
    std::vector<int> softAnims, hardAnims;
    std::vector<std::string> dealsBought;
    std::vector<int> singleCardAmounts;
    eng::Subscriptions subs;

    ShopEventLog() {
        subs.Add(game::ShopEvents::IAPDone, [this](bool ok) { done.push_back(ok); });
        subs.Add(game::ShopEvents::IAPStart, [this] { ++started; });
        subs.Add(game::ShopEvents::OnSoftAnim, [this](int n) { softAnims.push_back(n); });
        subs.Add(game::ShopEvents::OnHardAnim, [this](int n) { hardAnims.push_back(n); });
        subs.Add(game::ShopEvents::OnDealBought,
                 [this](const std::string& id) { dealsBought.push_back(id); });
        subs.Add(game::ShopEvents::OnSingleCardReward,
                 [this](const game::DeckCardInstance&, int n) { singleCardAmounts.push_back(n); });
    }
};

class ShopTest : public econtest::EconomyTest {
  protected:
    void TearDown() override {
        DestroyShop();
        econtest::EconomyTest::TearDown();
    }

    // The purchase manager over `offers`, its store started (unless `startStore` is false).
    game::KorvanIAPManager* CreateShop(std::vector<std::shared_ptr<game::IAPPurchaseConfig>> offers,
                                       bool startStore = true, double delay = 0) {
        offers_ = offers;
        shopObject = eng::GameObject::Create("KorvanIAPManager");
        shop = shopObject->AddComponent<game::KorvanIAPManager>(
            offers, StoreSettingsFor(runtime.dataDir(), offers, delay));
        shop->Adapter()->SetSheet(sheet);
        if (startStore) {
            EXPECT_TRUE(runtime.RunUntil([&] { return shop->Adapter()->IsInitialized(); }, 5));
        }
        return shop;
    }
    void DestroyShop() {
        if (shopObject) eng::World::DestroyImmediate(shopObject);
        shopObject = nullptr;
        shop = nullptr;
    }
    // A new launch with the shop: managers and store come back from the files alone.
    void RestartWithShop() {
        DestroyShop();
        Restart();
        CreateShop(offers_);
    }

    std::shared_ptr<eng::ScriptedPurchaseSheet> sheet =
        std::make_shared<eng::ScriptedPurchaseSheet>();
    eng::GameObject* shopObject = nullptr;
    game::KorvanIAPManager* shop = nullptr;

  private:
    std::vector<std::shared_ptr<game::IAPPurchaseConfig>> offers_;
};

}  // namespace shoptest
