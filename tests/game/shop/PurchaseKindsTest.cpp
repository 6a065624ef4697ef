/*
 * Checks the price, repeat and lock rules of free, coin, gem, store and video offers as their
 * config objects report them. Bought flags and video reset dates live in the preference store
 * under keys taken from the offer, so a test can read or plant them there directly. Coin and gem
 * offers also draw on the wallet, and store offers ask the shop manager for their price. Cases
 * that depend on time replace the wall clock through SetNow.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "game/wallet/DataManager.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using game::DataManager;

class PurchaseKindsTest : public shoptest::ShopTest {
  protected:
    void TearDown() override {
        // The clock source reads a member of this fixture, so it must be removed before the
        // fixture is destroyed.
        eng::WallClock::SetSource({});
        shoptest::ShopTest::TearDown();
    }
    void SetNow(int64_t seconds) {
        now = seconds;
        // The source reads the member on every call, so the offers see a later change of now at
        // once.
        eng::WallClock::SetSource([this] { return now; });
    }
    int64_t now = 1'800'000'000;
};

TEST_F(PurchaseKindsTest, BoughtFlagNeedsAKey) {
    game::FreePurchaseConfig offer;
    offer.OnlyOnce = true;
    offer.SetAlreadyBought(true);  // no key: nothing stored
    EXPECT_FALSE(offer.AlreadyBought());
    // OnlyOnce blocks nothing without a key, because there is nowhere to remember the purchase.
    EXPECT_TRUE(offer.CanRepeatPurchase());
    offer.PlayerPref = "OB_Test_gift";
    offer.SetAlreadyBought(true);
    EXPECT_EQ(Store().GetInt("OB_Test_gift"), 1);
    EXPECT_FALSE(offer.CanRepeatPurchase());
    // The stored flag is still 1 here; a repeat is refused only when both the flag and OnlyOnce
    // are set.
    offer.OnlyOnce = false;
    EXPECT_TRUE(offer.CanRepeatPurchase());
}

TEST_F(PurchaseKindsTest, CurrencyOffersPriceSpendAndShowTheUndiscountedPrice) {
    struct Case {
        int price, percentOff;
        const char* oldPrice;
    };
    // The old price is the price divided by the share still paid: 80 at 20% off is 80 / 0.8 = 100,
    // 45 at 25% is 45 / 0.75 = 60, and 1 at 99% is 1 / 0.01 = 100. At 100% off that share is zero,
    // so the price itself is shown instead of a division by zero.
    const Case cases[] = {{100, 0, "100"}, {80, 20, "100"}, {100, 100, "100"},
                          {99, 50, "198"}, {45, 25, "60"},  {1, 99, "100"}};
    for (const Case& c : cases) {
        game::HardPurchaseConfig hard;
        hard.Price = c.price;
        hard.PercentOff = c.percentOff;
        game::SoftPurchaseConfig soft;
        soft.Price = c.price;
        soft.PercentOff = c.percentOff;
        EXPECT_EQ(hard.GetOldPrice(), c.oldPrice) << c.price << " at " << c.percentOff << "%";
        EXPECT_EQ(soft.GetOldPrice(), c.oldPrice);
        EXPECT_EQ(hard.GetPrice(), std::to_string(c.price));
    }

    CreateManagers(nullptr, econtest::MakeChests({}));
    CreateShop({});
    game::SoftPurchaseConfig coins;
    coins.Price = 100;
    game::HardPurchaseConfig gems;
    gems.Price = 30;
    // One coin short of the price of 100, while the 30 gems below match their price exactly: an
    // equal balance is enough.
    DataManager::AddSoft(99, "Chest", DataManager::CurrencyTransactionType::Gameplay);
    DataManager::AddHard(30, "Chest", DataManager::CurrencyTransactionType::Gameplay);
    EXPECT_FALSE(coins.CanPurchase());
    EXPECT_TRUE(gems.CanPurchase());
    int paid = 0;
    // A wallet purchase completes inside the call, so the callback count and the balance can be
    // checked at once.
    gems.DoPurchase([&] { ++paid; }, {}, "Shop");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(DataManager::Hard(), 0);
    EXPECT_EQ(shop->lastPlacement, "Shop");
    // Icons the art kit does not have give way to its own coin and gem.
    chests->Config->HardIcon = "gem_that_was_never_drawn";
    EXPECT_EQ(gems.GetPriceIcon(), "icon/gem");
    chests->Config->SoftIcon = "icon/coins";
    EXPECT_EQ(coins.GetPriceIcon(), "icon/coins");
}

TEST_F(PurchaseKindsTest, UnaffordableOfferOpensTheShopOnItsCurrency) {
    std::vector<std::pair<bool, int>> seen;
    eng::Subscriptions subs;
    // Both kinds of event go into one list to check their order; -1 marks the opening of the shop,
    // which carries no category.
    subs.Add(game::ShopEvents::OnShopView, [&](bool shown) { seen.push_back({shown, -1}); });
    subs.Add(game::ShopEvents::OnScrollShopCategory, [&](game::ShopCategory c, bool animated) {
        seen.push_back({animated, static_cast<int>(c)});
    });
    game::HardPurchaseConfig().BackToCorrectShop();
    game::SoftPurchaseConfig().BackToCorrectShop();
    // The shop opens first and scrolls afterwards, with animation. The gem offer leads to category
    // 2 and the coin offer to category 3.
    const std::vector<std::pair<bool, int>> expected{{true, -1}, {true, 2}, {true, -1}, {true, 3}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PurchaseKindsTest, StoreOfferPricesComeFromTheStore) {
    auto gems = shoptest::StoreOffer("gems", 4.99, 0, 500);
    EXPECT_EQ(gems->GetPrice(), "0.01$");  // no manager at all
    CreateShop({gems}, false, 1.0);
    // The manager exists now but its store is still starting, so the placeholder price stays.
    EXPECT_EQ(gems->GetPrice(), "0.01$");
    gems->PercentOff = 50;
    EXPECT_EQ(gems->GetOldPrice(), "0.01$");  // nothing to discount from yet
    ASSERT_TRUE(runtime.RunUntil([&] { return shop->Adapter()->IsInitialized(); }, 3));
    struct Case {
        int percentOff;
        const char* oldPrice;
    };
    // 4.99 / 0.5 = 9.98 -> 9.99; 4.99 / 0.8 = 6.2375 -> 6.99; 4.99 / 1 -> 4.99.
    for (const Case c :
         {Case{50, "$9.99"}, Case{20, "$6.99"}, Case{0, "$4.99"}, Case{100, "$4.99"}}) {
        // The discounted price is scaled back up and then raised to the next amount ending in .99.
        // At 100% off nothing can be divided, so the plain price is shown.
        gems->PercentOff = c.percentOff;
        EXPECT_EQ(gems->GetOldPrice(), c.oldPrice) << c.percentOff;
    }
    EXPECT_EQ(gems->GetPrice(), "$4.99");
    EXPECT_EQ(gems->TransactionType(), 2);
    EXPECT_TRUE(gems->RegisterOnIAP());
}

TEST(TimerText, FirstMatchingRuleWins) {
    struct Case {
        long long seconds;
        bool ignoreSeconds;
        const char* text;
    };
    // The limits are strict, so a value right on one falls to the smaller unit: 86400 reads as 24
    // hours, 3600 as 60 minutes and 60 as 60 seconds. Above a day, minutes and seconds are
    // dropped. Ignoring seconds turns 249 into hours and minutes, 0h 04min, and a negative time is
    // shown as 0s.
    const Case cases[] = {
        {2 * 86400 + 5 * 3600 + 59, false, "2d 05h"},
        {86400, false, "24h 00min"},  // exactly one day is not more than one
        {3 * 3600 + 7 * 60 + 5, false, "3h 07min"},
        {3600, false, "60min 00s"},
        {4 * 60 + 9, false, "4min 09s"},
        {4 * 60 + 9, true, "0h 04min"},
        {60, false, "60s"},
        {9, false, "9s"},
        {-5, false, "0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::ToTimerString(c.seconds, c.ignoreSeconds), c.text);
}

TEST_F(PurchaseKindsTest, VideoOfferCountsViewsThenLocksForItsDelay) {
    SetNow(1'800'000'000);
    recorder->adsImplemented = true;
    auto offer = std::make_shared<game::RVPurchaseConfig>();
    offer->ID = "video_gems";
    offer->RVCount = 3;
    offer->HoursDelay = 6;
    int steps = 0, granted = 0;
    // Holds the price before the first view and then after each one, so the list shows the whole
    // progress of the offer.
    std::vector<std::string> prices{offer->GetPrice()};
    for (int i = 0; i < 3; ++i) {
        // The first callback is for the reward and the second for progress: three views make two
        // steps, and the last one grants instead of counting as a step.
        offer->DoPurchase([&] { ++granted; }, [&] { ++steps; }, "Shop");
        prices.push_back(offer->GetPrice());
    }
    EXPECT_EQ(prices, (std::vector<std::string>{"0/3", "1/3", "2/3", "6h 00min"}));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(granted, 1);
    // The view counter starts over as soon as the reward is given; from then on it is the reset
    // date that blocks the offer.
    EXPECT_EQ(offer->RV_Done(), 0);
    EXPECT_FALSE(offer->CanPurchase());
    // Six hours less 90 seconds after the grant leaves 90 seconds, shown as 1min 30s.
    SetNow(now + 6 * 3600 - 90);
    EXPECT_EQ(offer->GetPrice(), "1min 30s");
    // This is the exact moment of the reset, and the offer is already available then.
    SetNow(now + 90);
    EXPECT_TRUE(offer->CanPurchase());
    EXPECT_EQ(offer->GetPrice(), "0/3");
    EXPECT_EQ(offer->TransactionType(), 1);

    // An offer that needs a single view shows no counter.
    offer->RVCount = 1;
    EXPECT_EQ(offer->GetPrice(), "FREE!");
}

TEST_F(PurchaseKindsTest, VideoOfferWithoutAdvertsDoesNothingButLog) {
    recorder->adsImplemented = false;
    game::RVPurchaseConfig offer;
    offer.ID = "video_gems";
    offer.RVCount = 1;
    int granted = 0;
    eng::LogCapture log;
    offer.DoPurchase([&] { ++granted; }, {}, "Shop");
    // The reward depends on a watched advert, so without adverts the callback must not run.
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("No Orbaltpellux, RV System not implemented"));
}

TEST_F(PurchaseKindsTest, UnreadableResetDateMeansAvailableNow) {
    SetNow(1'800'000'000);
    game::RVPurchaseConfig offer;
    offer.ID = "video_gems";
    // 12abc begins with digits but must still count as unreadable, so the whole text has to be a
    // number.
    for (const char* stored : {"0", "soon", "12abc", ""}) {
        Store().SetString("OB_RVPur_Rst_video_gems", stored);
        EXPECT_EQ(offer.Reset_date(), now) << stored;
        EXPECT_TRUE(offer.CanPurchase());
    }
    // A readable date in the future does lock the offer, which shows that the loop above passed
    // because of the fallback and not because the key is ignored.
    Store().SetString("OB_RVPur_Rst_video_gems", std::to_string(now + 10));
    EXPECT_FALSE(offer.CanPurchase());
    EXPECT_EQ(offer.GetPrice(), "10s");
}

}  // namespace
