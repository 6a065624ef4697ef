/*
 * Drives store purchases from DoPurchase through the shop manager into the wallet, and checks what
 * is granted, which end events fire and what the store still holds. The fixture supplies the
 * runtime, the scripted sheet, the recorder and the shop, which a test creates with CreateShop
 * before it buys. A ShopEventLog only sees what happens after it is constructed, so its place in a
 * test matters. Some cases skip the store and call ProcessTransaction, OnPurchaseSucceed or
 * GiveRewards directly to reach one stage of the path, and the chest cases add a listener that
 * records reveals.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/chests/ChestEvents.h"
#include "game/wallet/DataManager.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using game::DataManager;
using shoptest::ShopEventLog;
using shoptest::StoreOffer;

class PurchaseFlowTest : public shoptest::ShopTest {};

TEST_F(PurchaseFlowTest, ConsumableBoughtTwiceGrantsTwice) {
    // After the id and the price come the coins and then the gems, so two purchases of this offer
    // must leave 2 x 500 = 1000 gems.
    auto gems = StoreOffer("gems_500", 4.99, 0, 500);
    CreateShop({gems});
    ShopEventLog events;
    gems->DoPurchase({}, {}, "Shop");
    gems->DoPurchase({}, {}, "Shop");
    EXPECT_EQ(DataManager::Hard(), 1000);
    EXPECT_EQ(events.started, 2);
    EXPECT_EQ(events.done, (std::vector<bool>{true, true}));
    EXPECT_EQ(sheet->ShownCount(), 2);
    // The grant alone is not enough: the store must also have let go of both transactions by the
    // time DoPurchase returns.
    EXPECT_TRUE(shop->Adapter()->Service().PendingTransactions().empty());
}

TEST_F(PurchaseFlowTest, CancelledOrDeclinedPurchaseGrantsNothingAndEndsAsFailed) {
    auto gems = StoreOffer("gems_500", 4.99, 0, 500);
    CreateShop({gems});
    ShopEventLog events;
    eng::LogCapture log;
    // Queued answers are used in order, so the first purchase is cancelled and the second
    // declined.
    sheet->Queue(eng::SheetAnswer::Cancel);
    sheet->Queue(eng::SheetAnswer::Decline);
    gems->DoPurchase({}, {}, "Shop");
    gems->DoPurchase({}, {}, "Shop");
    EXPECT_EQ(DataManager::Hard(), 0);
    // A purchase that fails still fires its end event, with false, so whatever waits for the end
    // is released.
    EXPECT_EQ(events.done, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Contains(
        "Purchase failed - Product: 'gems_500', Purchase failure reason: UserCancelled, Purchase "
        "failure details: the player cancelled"));
    EXPECT_TRUE(log.ContainsSubstring("Purchase failure reason: PaymentDeclined"));
}

TEST_F(PurchaseFlowTest, PurchaseBeforeTheStoreIsReadyEndsAsFailed) {
    auto gems = StoreOffer("gems_500", 4.99, 0, 500);
    // With these arguments the store is not yet initialised when CreateShop returns, which the
    // first half of the test depends on.
    CreateShop({gems}, false, 1.0);
    ShopEventLog events;
    EXPECT_EQ(gems->GetPrice(), "0.01$");
    gems->DoPurchase({}, {}, "Shop");
    // The start event fires even though the store cannot sell yet, so a matching end event has to
    // follow.
    EXPECT_EQ(events.started, 1);
    EXPECT_EQ(events.done, std::vector<bool>{false});  // the waiting view closes at once
    // The attempt is refused before the player is ever asked to pay.
    EXPECT_EQ(sheet->ShownCount(), 0);
    EXPECT_EQ(DataManager::Hard(), 0);

    int loaded = 0;
    // Subscribed while the store is still starting, so the count covers the one moment it becomes
    // ready.
    eng::Subscription sub(game::ShopEvents::OnIAPLoaded, [&] { ++loaded; });
    ASSERT_TRUE(runtime.RunUntil([&] { return shop->Adapter()->IsInitialized(); }, 3));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(gems->GetPrice(), "$4.99");
    gems->DoPurchase({}, {}, "Shop");
    // Exactly 500 shows that the early attempt was dropped and not replayed once the store was
    // ready; a replay would make it 1000.
    EXPECT_EQ(DataManager::Hard(), 500);
}

TEST_F(PurchaseFlowTest, RestoringABoughtNonConsumableGrantsNothingMoreAndReportsSuccess) {
    auto noAds = StoreOffer("no_ads", 2.99, 0, 50, true);
    noAds->HasNoAds = true;
    CreateShop({noAds});
    noAds->DoPurchase({}, {}, "Shop");
    EXPECT_EQ(DataManager::Hard(), 50);
    EXPECT_TRUE(noAds->AlreadyBought());

    // The balance and the bought flag come back from the save here, so the 50 gems checked after
    // the restore are the earlier grant.
    RestartWithShop();
    ShopEventLog events;
    eng::LogCapture log;
    bool restored = false;
    // No grant count is negative, so the 0 expected below can only come from the callback having
    // run.
    int granted = -1;
    shop->Adapter()->RestorePurchase([&](bool ok, int n) {
        restored = ok;
        granted = n;
    });
    EXPECT_TRUE(restored);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(DataManager::Hard(), 50);
    // The restore ends with one successful end event although it had nothing left to grant.
    EXPECT_EQ(events.done, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Restore Successful"));
}

TEST_F(PurchaseFlowTest, RestoreOnAFreshSaveGrantsTheNonConsumableAgain) {
    auto noAds = StoreOffer("no_ads", 2.99, 0, 50, true);
    CreateShop({noAds});
    noAds->DoPurchase({}, {}, "Shop");
    // The game's save is gone (a new phone), the store still knows what was bought.
    DestroyShop();
    // The shop is destroyed before the wipe and the emptied store is flushed, so the restart reads
    // a save with no trace of the purchase.
    Store().DeleteAll();
    Store().Flush();
    RestartWithShop();
    // If the wipe had left the gems in place, the 50 expected after the restore would prove
    // nothing.
    ASSERT_EQ(DataManager::Hard(), 0);
    int granted = -1;
    shop->Adapter()->RestorePurchase([&](bool, int n) { granted = n; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(DataManager::Hard(), 50);
    EXPECT_TRUE(noAds->AlreadyBought());
}

TEST_F(PurchaseFlowTest, ATransactionAlreadyRecordedGrantsNothing) {
    auto gems = StoreOffer("gems_500", 4.99, 0, 500);
    CreateShop({gems});
    ShopEventLog events;
    // The same transaction is delivered twice below; its id, T-1, is what the grant is recorded
    // under.
    const eng::StoreTransaction transaction{"T-1", "gems_500", false};
    EXPECT_EQ(shop->ProcessTransaction(transaction), eng::ProcessingResult::Complete);
    // The repeat is also answered with Complete, since the payment has been handled, but the
    // wallet stays at 500 instead of reaching 1000.
    EXPECT_EQ(shop->ProcessTransaction(transaction), eng::ProcessingResult::Complete);
    EXPECT_EQ(DataManager::Hard(), 500);
    EXPECT_EQ(events.done, (std::vector<bool>{true, true}));
    EXPECT_TRUE(game::KorvanIAPManager::WasGranted("T-1"));
}

TEST_F(PurchaseFlowTest, APaymentForAnUnknownProductIsKeptPendingNotLost) {
    CreateShop({StoreOffer("gems_500", 4.99, 0, 500)});
    ShopEventLog events;
    eng::LogCapture log;
    // Pending leaves the payment open with the store, because no offer here says what to grant for
    // it.
    EXPECT_EQ(shop->ProcessTransaction({"T-9", "retired_pack", false}),
              eng::ProcessingResult::Pending);
    EXPECT_EQ(events.done, std::vector<bool>{false});
    // Recording the id now would make a later delivery look already granted, and the player would
    // get nothing for the payment.
    EXPECT_FALSE(game::KorvanIAPManager::WasGranted("T-9"));
    EXPECT_TRUE(log.ContainsSubstring("which no offer sells"));
    // The success callback on its own follows the same rule: with no offer to grant, it ends as
    // failed.
    shop->OnPurchaseSucceed("retired_pack");
    EXPECT_EQ(events.done, (std::vector<bool>{false, false}));
}

TEST_F(PurchaseFlowTest, PurchaseEventNamesItsSourceOrUnknown) {
    auto gems = StoreOffer("gems_500", 4.99, 0, 500);
    CreateShop({gems});
    gems->DoPurchase({}, {}, "Shop");
    shop->OnPurchaseSucceed("gems_500");  // no purchase started: no placement
    auto events = recorder->Events("PurchaseDone");
    // Stops the test here if an event is missing, since the lines below index both entries.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Data["source"], "Shop");
    EXPECT_EQ(events[1]->Data["source"], "unknown");
    EXPECT_EQ(events[1]->Data["type"], "gems_500");
    // The placement is cleared once a purchase ends, so it cannot leak into the next one.
    EXPECT_EQ(shop->lastPlacement, "");
    // The gems of the second are booked under the wallet's default placement.
    ASSERT_EQ(recorder->transactions.size(), 2u);
    EXPECT_EQ(recorder->transactions[0].Placement, "Shop");
    EXPECT_EQ(recorder->transactions[1].Placement, "Default");
}

TEST_F(PurchaseFlowTest, CurrencyGrantsAnimateIconsByQuantity) {
    CreateShop({});
    struct Case {
        int soft, hard;
        std::vector<int> softIcons, hardIcons;
    };
    // Icon counts rise in steps, not in proportion. Coins: 12 fly 12 icons, 500 fly 20, 600 fly
    // 30, 1001 fly 50 and 10001 fly 70. Gems: 15 fly 15, 100 fly 25, while 101 and 150 both fly
    // 50. A currency that is not granted starts no animation, hence the empty lists.
    const Case cases[] = {{600, 0, {30}, {}},      {0, 15, {}, {15}},  {0, 150, {}, {50}},
                          {12, 100, {12}, {25}},   {500, 0, {20}, {}}, {1001, 0, {50}, {}},
                          {10001, 101, {70}, {50}}};
    for (const Case& c : cases) {
        ShopEventLog events;
        game::PurchaseConfig offer;
        offer.ID = "pack";
        offer.SoftQuantity = c.soft;
        offer.HardQuantity = c.hard;
        // The wallet keeps its balance from case to case, so each case is measured as a
        // difference.
        const int soft = DataManager::Soft(), hard = DataManager::Hard();
        shop->GiveRewards(offer);
        EXPECT_EQ(events.softAnims, c.softIcons) << c.soft;
        EXPECT_EQ(events.hardAnims, c.hardIcons) << c.hard;
        EXPECT_EQ(DataManager::Soft() - soft, c.soft);
        EXPECT_EQ(DataManager::Hard() - hard, c.hard);
        EXPECT_EQ(events.dealsBought, std::vector<std::string>{"pack"});
    }
}

// Sets up a deck of one collected card and a chest that always holds three copies of one card,
// then records the number of chests in every reveal. One entry in reveals is one opening event,
// however many chests it carries.
class ChestOfferTest : public PurchaseFlowTest {
  protected:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        chest = std::make_shared<game::ChestConfig>();
        chest->ID = "crate";
        chest->Name = "Crate";
        chest->CardAmountCurve = game::Curve::Constant(3);
        chest->DifferentCardsCount = 1;
        CreateManagers(
            econtest::MakeDeck({econtest::MakeCard("sloop", game::Rarity::Common, true)}),
            econtest::MakeChests({chest}));
        CreateShop({});
        opened = eng::Subscription(
            game::ChestEvents::OnChestOpened,
            [this](const std::vector<game::ChestLoot>& loots, std::function<void()>) {
                reveals.push_back(static_cast<int>(loots.size()));
            });
    }
    std::shared_ptr<game::ChestConfig> chest;
    std::vector<int> reveals;
    // Held as a member so that the listener, which writes to this fixture, lives through the test
    // body and goes away with the fixture.
    eng::Subscription opened;
};

TEST_F(ChestOfferTest, ChestAmountZeroOpensOneChestAndRevealsAtOnce) {
    game::PurchaseConfig offer;
    offer.Chest = chest;
    offer.ChestAmount = 0;
    shop->GiveRewards(offer);
    // No frame has run since GiveRewards, so without currency the reveal happens inside the call.
    EXPECT_EQ(reveals, std::vector<int>{1});
    offer.ChestAmount = 3;
    shop->GiveRewards(offer);
    // Three chests arrive as a single reveal of three, not as three reveals.
    EXPECT_EQ(reveals, (std::vector<int>{1, 3}));
}

TEST_F(ChestOfferTest, WithCurrencyTheRevealWaitsForTheIconsInRealTime) {
    game::PurchaseConfig offer;
    offer.Chest = chest;
    offer.SoftQuantity = 100;
    eng::Time::setTimeScale(0);  // a paused game still reveals its purchase
    shop->GiveRewards(offer);
    // The two runs bracket the delay: nothing is revealed after 1.4 seconds, and the reveal has
    // come by 1.6.
    runtime.RunSeconds(1.4);
    EXPECT_TRUE(reveals.empty());
    runtime.RunSeconds(0.2);
    // The time scale is global and would otherwise stay at zero for later tests.
    eng::Time::setTimeScale(1);
    EXPECT_EQ(reveals, std::vector<int>{1});
    EXPECT_EQ(DataManager::Soft(), 100);
}

TEST_F(ChestOfferTest, CardsAndUnlockAllGoToTheCollection) {
    ShopEventLog events;
    game::PurchaseConfig offer;
    offer.ID = "cards";
    offer.cardConfig = deck->GetCardConfig("sloop");
    offer.CardAmount = 7;
    offer.UnlockAllCards = true;
    const int before = deck->GetCardInstance("sloop")->Save->Amount();
    shop->GiveRewards(offer);
    // Seven copies come from the offer and one more from UnlockAllCards, which also adds to a card
    // already collected. The single card event reports only the seven.
    EXPECT_EQ(deck->GetCardInstance("sloop")->Save->Amount(), before + 8);
    EXPECT_EQ(events.singleCardAmounts, std::vector<int>{7});
}

}  // namespace
