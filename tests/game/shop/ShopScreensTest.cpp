/*
 * Runs the shop's screens on a headless runtime: daily deals, offer tiles, currency counters, the
 * store dialog and the popups. A test first creates the deck and chests with CreateEconomy, then
 * either builds the daily deals alone with BuildDeals or the whole tab with BuildShop. It acts by
 * pressing buttons, firing events or moving the clock, and reads the result from labels, the
 * wallet and the preference store. The wall clock and the time zone are fixed, because the daily
 * deals change at midnight.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/chests/ui/GenericRewardAnimator.h"
#include "game/shop/ShopContent.h"
#include "game/shop/StoreSheet.h"
#include "game/shop/ui/CurrencyCounters.h"
#include "game/shop/ui/DailyDeals.h"
#include "game/shop/ui/PurchaseElement.h"
#include "game/shop/ui/ShopPopups.h"
#include "game/shop/ui/ShopTab.h"
#include "game/shop/ui/ShopView.h"
#include "game/shop/ui/ShopWidgets.h"
#include "game/shop/ui/StoreConfirmDialog.h"
#include "game/wallet/DataManager.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using game::DataManager;
using game::PurchaseElement;

constexpr int64_t kDay = 86400;
// 2026-06-15 10:00 UTC.
constexpr int64_t kMorning = 1781517600;

// Pins the time zone and the clock on top of the shop fixture. Both reach beyond the fixture, the
// zone through the process environment, so TearDown puts them back before the base class cleans
// up.
class ShopScreensTest : public shoptest::ShopTest {
  protected:
    void SetUp() override {
        shoptest::ShopTest::SetUp();
        // Days start at midnight UTC here, whatever the machine's zone.
        const char* tz = std::getenv("TZ");
        // Copied because setenv may invalidate the pointer from getenv. An empty optional means
        // the variable was not set, which differs from being set to nothing and is restored with
        // unsetenv.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ.
        tzset();
        SetNow(kMorning);
    }
    void TearDown() override {
        // The source reads a member of this fixture and must not outlive it.
        eng::WallClock::SetSource({});
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        // The scripted answer is global, so one left behind would answer the store dialog of a
        // later test.
        game::SetScriptedStoreAnswer(std::nullopt);
        shoptest::ShopTest::TearDown();
    }
    void SetNow(int64_t seconds) {
        now = seconds;
        eng::WallClock::SetSource([this] { return now; });
    }

    // Creates five common cards, of which the first collectedCards are collected, and one chest.
    // The chest holds 12 cards and guarantees shares of 0.1 Rare and 0.05 Epic, which the chest
    // popup test reads back as percentages.
    void CreateEconomy(int collectedCards) {
        std::vector<std::shared_ptr<game::ShipDefinition>> cards;
        for (int i = 0; i < 5; ++i)
            cards.push_back(econtest::MakeCard("ship" + std::to_string(i), game::Rarity::Common,
                                               i < collectedCards));
        auto chest = std::make_shared<game::ChestConfig>();
        chest->ID = "crate";
        chest->Name = "Crate";
        chest->CardAmountCurve = game::Curve::Constant(12);
        chest->ForcedRarities = {{game::Rarity::Rare, 0.1f}, {game::Rarity::Epic, 0.05f}};
        CreateManagers(econtest::MakeDeck(cards), econtest::MakeChests({chest}));
        this->chest = chest;
    }

    // The daily deals alone, with tiles bound to fresh copies of the shipped deals.
    game::DailyDealsView* BuildDeals() {
        eng::RectTransform* root = eng::RectTransform::Create("Deals");
        root->gameObject().AddComponent<eng::Canvas>();
        auto* deals = root->gameObject().AddComponent<game::DailyDealsView>();
        for (int i = 0; i < 3; ++i) {
            auto config = std::make_shared<game::SoftPurchaseConfig>();
            config->ID = "deal" + std::to_string(i);
            // The keys are the same on every build, so a view built again finds the cards and
            // bought flags an earlier one stored.
            config->PlayerPref = "OB_Test_Deal_" + std::to_string(i);
            config->OnlyOnce = true;
            config->Price = 100;
            config->CardAmount = 5;
            auto* tile = eng::RectTransform::Create("Tile", root)
                             ->gameObject()
                             .AddComponent<PurchaseElement>();
            tile->Config = config;
            deals->Purchases.emplace_back(tile);
        }
        return deals;
    }
    std::vector<std::string> DealCards(game::DailyDealsView& deals) {
        std::vector<std::string> ids;
        // Relies on Init having drawn a card for every tile, because the card is dereferenced
        // without a check.
        for (auto& tile : deals.Purchases) ids.push_back(tile->Config->CardConfig()->ID);
        return ids;
    }

    // The shop tab as the menu builds it, on the shipped offers, shown.
    game::ShopView* BuildShop() {
        // The shop manager must exist before the tab is built, since the tiles of store offers
        // take their price from it.
        CreateShop(game::ShopContent::Current().StoreOffers());
        eng::RectTransform* canvas = eng::RectTransform::Create("Menu");
        canvas->gameObject().AddComponent<eng::Canvas>()->setReferenceResolution({1080, 1920});
        eng::RectTransform* page = ui_Fill(*canvas);
        eng::World world;
        game::BuildShopTab(world, page->gameObject());
        game::ShopView* view = game::CurrentShopView();
        // Frames run before and after the view is scrolled in, so callers receive a shop that is
        // already shown and laid out.
        runtime.Step(2);
        view->ScrollFromTo(true);
        runtime.Step(2);
        return view;
    }
    static eng::RectTransform* ui_Fill(eng::RectTransform& parent) {
        eng::RectTransform* page = eng::RectTransform::Create("ShopPage", &parent);
        page->StretchToParent();
        return page;
    }
    PurchaseElement* TileOf(const std::string& id) {
        // Inactive tiles are searched too, and tiles that have no offer yet are skipped. The
        // result is null when no tile carries the id.
        for (PurchaseElement* tile : eng::World::FindObjectsOfType<PurchaseElement>(true))
            if (tile->Config && tile->Config->ID == id) return tile;
        return nullptr;
    }

    int64_t now = kMorning;
    std::shared_ptr<game::ChestConfig> chest;

  private:
    std::optional<std::string> savedTz_;
};

TEST_F(ShopScreensTest, DailyDealsNeedThreeCardsAndThenOfferThreeDifferentOnes) {
    struct Case {
        int collected;
        bool shown;
    };
    // Two collected cards are one too few and hide the whole view; three are just enough, and then
    // each deal must get a different one.
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        CreateEconomy(c.collected);
        game::DailyDealsView* deals = BuildDeals();
        deals->Init();
        EXPECT_EQ(deals->gameObject().activeSelf(), c.shown) << c.collected;
        if (c.shown) {
            auto ids = DealCards(*deals);
            EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
        }
        eng::World::DestroyImmediate(&deals->gameObject());
        DestroyManagers();
        // The drawn cards and their date are saved, so without this the next case would start from
        // the deals of the one before.
        Store().DeleteAll();
    }
}

TEST_F(ShopScreensTest, DailyDealsStayForTheDayAndChangeAfterMidnight) {
    CreateEconomy(5);
    game::DailyDealsView* deals = BuildDeals();
    deals->Init();
    const auto first = DealCards(*deals);
    deals->Purchases[0]->Config->SetAlreadyBought(true);
    // The date kept is the start of the day, not the moment of the draw: 10:00 is 36000 seconds
    // into the day, so 1781517600 is stored as 1781481600.
    EXPECT_EQ(Store().GetString(game::DailyDealsView::kDateKey),
              std::to_string(kMorning - kMorning % kDay));

    // Later the same day, and in a new launch of the view: the same deals, the purchase kept.
    SetNow(kMorning + 13 * 3600 + 59 * 60);  // 23:59
    // The new view gets new config objects, so the same cards and the kept purchase can only come
    // from the preference store.
    eng::World::DestroyImmediate(&deals->gameObject());
    deals = BuildDeals();
    deals->Init();
    EXPECT_EQ(DealCards(*deals), first);
    EXPECT_TRUE(deals->Purchases[0]->Config->AlreadyBought());
    EXPECT_EQ(game::DailyDealsView::TimerText(60), "New deals available in 60s");
    EXPECT_EQ(game::DailyDealsView::TimerText(3 * 3600 + 5 * 60),
              "New deals available in 3h 05min");

    // Past midnight the running view draws again by itself.
    std::vector<std::vector<std::string>> draws{first};
    for (int day = 1; day <= 4; ++day) {
        // Five seconds past midnight of each following day.
        SetNow(kMorning - kMorning % kDay + day * kDay + 5);
        // Init is not called again; a single frame is enough for the view to notice the new day.
        runtime.Step();
        EXPECT_EQ(deals->lastReset, kMorning - kMorning % kDay + day * kDay);
        // Deal 0 was marked as bought on the first day, and the new draw clears that mark along
        // with the old card.
        EXPECT_FALSE(deals->Purchases[0]->Config->AlreadyBought());
        draws.push_back(DealCards(*deals));
    }
    // Five cards, three a day: five draws cannot all be the same.
    EXPECT_GT(std::set<std::vector<std::string>>(draws.begin(), draws.end()).size(), 1u);
}

TEST_F(ShopScreensTest, AStoredDealCardThatIsGoneIsDrawnAgainTheSameDay) {
    CreateEconomy(4);
    game::DailyDealsView* deals = BuildDeals();
    deals->Init();
    // A deal's card is stored under the prefix followed by the offer's own key; here it names a
    // card the deck does not have.
    Store().SetString(std::string(game::DailyDealsView::kCardKeyPrefix) + "OB_Test_Deal_1",
                      "scrapped_ship");
    // A different deal from the one with the missing card is marked as bought, so losing the mark
    // shows that all three are drawn again together.
    deals->Purchases[2]->Config->SetAlreadyBought(true);
    deals->Init();
    for (auto& tile : deals->Purchases) EXPECT_NE(tile->Config->CardConfig(), nullptr);
    EXPECT_NE(
        Store().GetString(std::string(game::DailyDealsView::kCardKeyPrefix) + "OB_Test_Deal_1"),
        "scrapped_ship");
    EXPECT_FALSE(deals->Purchases[2]->Config->AlreadyBought());  // a new draw, a new deal
}

TEST(DayClock, TimeLeftUntilMidnightUtc) {
    EXPECT_EQ(game::FakeDayTimer::TimeLeftToday(kMorning), "14:00:00");
    // 10:00 plus 6:55:51 is 16:55:51, which leaves 7:04:09, with each part padded to two digits.
    EXPECT_EQ(game::FakeDayTimer::TimeLeftToday(kMorning + 6 * 3600 + 55 * 60 + 51), "07:04:09");
    // Exactly at midnight the timer reads zero and not 24:00:00.
    EXPECT_EQ(game::FakeDayTimer::TimeLeftToday(kMorning - kMorning % kDay), "00:00:00");
}

TEST(QuantityText, ThousandsAreSpaced) {
    // Digits are grouped in threes from the right, so 12500 splits into 12 and 500, and a number
    // below 1000 stays as it is.
    EXPECT_EQ(PurchaseElement::FormatQuantity(12500), "12 500");
    EXPECT_EQ(PurchaseElement::FormatQuantity(600), "600");
    EXPECT_EQ(PurchaseElement::FormatQuantity(1000000), "1 000 000");
}

TEST_F(ShopScreensTest, ALabelServingBothCurrenciesKeepsTheGrantedOne) {
    CreateEconomy(3);
    auto* tile = eng::RectTransform::Create("Tile")->gameObject().AddComponent<PurchaseElement>();
    eng::Text* label = eng::RectTransform::Create("Amount")->gameObject().AddComponent<eng::Text>();
    // Both currencies write to the same label here. Clearing it for the currency that is not
    // granted must not wipe the amount of the one that is, whichever of the two is handled last.
    tile->SoftCurrencyQuantity = label;
    tile->HardCurrencyQuantity = label;
    // The type says what the offer costs, not what it gives: this one is paid in gems and grants
    // coins.
    auto coins = std::make_shared<game::HardPurchaseConfig>();
    coins->SoftQuantity = 12500;
    tile->SetConfig(coins);
    EXPECT_EQ(label->text(), "+12 500");
    auto gems = std::make_shared<game::HardPurchaseConfig>();
    gems->HardQuantity = 80;
    // The tile is reused, so the new offer has to replace the coin amount left by the previous
    // one.
    tile->SetConfig(gems);
    EXPECT_EQ(label->text(), "+80");
    // Separate labels: the one without a grant is cleared.
    eng::Text* other = eng::RectTransform::Create("Other")->gameObject().AddComponent<eng::Text>();
    other->setText("stale");
    tile->SoftCurrencyQuantity = other;
    tile->SetConfig(gems);
    EXPECT_EQ(other->text(), "");
}

TEST_F(ShopScreensTest, ShopListsTheOffersByCategoryWithPrices) {
    CreateEconomy(3);
    game::ShopView* view = BuildShop();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsShown());
    for (const auto& offer : game::ShopContent::Current().Offers) {
        PurchaseElement* tile = TileOf(offer.Config->ID);
        ASSERT_NE(tile, nullptr) << offer.Config->ID;
        // Checked first because the next lines read the label through this reference.
        ASSERT_NE(tile->Price.Get(), nullptr);
        EXPECT_EQ(tile->Price->text(), offer.Config->GetPrice()) << offer.Config->ID;
        EXPECT_FALSE(tile->Price->text().empty());
    }
    EXPECT_EQ(TileOf("gems_500")->Price->text(), "$4.99");
    // Coins are sold for gems, so this price is a plain number of gems, without a currency sign.
    EXPECT_EQ(TileOf("coins_600")->Price->text(), "30");
    // Sections lie top to bottom: gems above coins (both may sit at the end of the scroll).
    EXPECT_GT(view->CategoryScrollY(game::ShopCategory::Hard), 0);
    // Equality is allowed because both positions may be held at the end of the scroll. The strict
    // order is checked on the anchors below, where y falls towards the bottom.
    EXPECT_GE(view->CategoryScrollY(game::ShopCategory::Soft),
              view->CategoryScrollY(game::ShopCategory::Hard));
    EXPECT_LT(view->SoftCurrencyCategory->anchoredPosition().y,
              view->HardCurrencyCategory->anchoredPosition().y);
}

TEST_F(ShopScreensTest, BuyingCoinsWithGemsUpdatesBothCountersWithFlyingIcons) {
    CreateEconomy(3);
    DataManager::AddHard(100, "Chest", DataManager::CurrencyTransactionType::Gameplay);
    BuildShop();
    // Counters as the menu's top bar has them: an amount and the icon the coins fly to.
    eng::RectTransform* bar = eng::RectTransform::Create("TopBar");
    bar->gameObject().AddComponent<eng::Canvas>();
    auto counter = [&](const char* name) {
        eng::RectTransform* pill = eng::RectTransform::Create(name, bar);
        eng::Text* amount =
            eng::RectTransform::Create("Amount", pill)->gameObject().AddComponent<eng::Text>();
        eng::UIImage* icon =
            eng::RectTransform::Create("Icon", pill)->gameObject().AddComponent<eng::UIImage>();
        return std::make_pair(amount, icon);
    };
    // Each counter gets its own amount label and icon under the shared bar.
    auto [coinsText, coinsIcon] = counter("Coins");
    auto [gemsText, gemsIcon] = counter("Gems");
    game::AttachCounter<game::SoftCounter>(*coinsText, coinsIcon);
    game::AttachCounter<game::HardCounter>(*gemsText, gemsIcon);
    // Attaching a counter shows the current balance at once, without waiting for the next change.
    EXPECT_EQ(gemsText->text(), "100");
    runtime.Step();

    // The offer costs 30 of the 100 gems and grants 600 coins. Wallet and labels are already right
    // when Press returns; only the icons take time.
    TileOf("coins_600")->PurchaseButton->Press();
    EXPECT_EQ(DataManager::Hard(), 70);
    EXPECT_EQ(DataManager::Soft(), 600);
    EXPECT_EQ(coinsText->text(), "600");
    EXPECT_EQ(gemsText->text(), "70");
    auto* animator = game::GenericRewardAnimator::Instance();
    ASSERT_NE(animator, nullptr);
    // 600 coins fly as 30 icons.
    EXPECT_EQ(animator->MovingItems(), 30u);  // coins only: the gems were spent
    // Long enough for the last icon to land, after which the animator must hold nothing more.
    runtime.RunSeconds(4.0);
    EXPECT_EQ(animator->MovingItems(), 0u);
}

TEST_F(ShopScreensTest, UnaffordableOfferScrollsToItsCurrencyInsteadOfBuying) {
    CreateEconomy(3);
    game::ShopView* view = BuildShop();
    PurchaseElement* coins = TileOf("coins_3500");
    ASSERT_TRUE(coins->BackToShopWhenNotEnough);
    // The wallet is empty, but the button stays usable because pressing it leads to the gems
    // section. The red price is what tells the player that the offer is out of reach.
    EXPECT_TRUE(coins->PurchaseButton->interactable());
    EXPECT_EQ(coins->Price->color(), eng::Color(1, 0, 0, 1));
    coins->PurchaseButton->Press();
    runtime.RunSeconds(0.5);
    EXPECT_EQ(DataManager::Soft(), 0);
    // The offer is paid in gems, so the view goes to the gems section and not to the coins the
    // player wanted.
    EXPECT_FLOAT_EQ(view->Scroll->anchoredPosition().y,
                    view->CategoryScrollY(game::ShopCategory::Hard));
    // Rules out a match at zero, which would also hold if nothing had scrolled.
    EXPECT_GT(view->Scroll->anchoredPosition().y, 0);
}

TEST_F(ShopScreensTest, StorePurchaseShowsTheWaitThenTheDialogThenGrants) {
    struct Case {
        eng::SheetAnswer answer;
        int gems;
    };
    for (const Case c : {Case{eng::SheetAnswer::Cancel, 0}, Case{eng::SheetAnswer::Confirm, 500}}) {
        CreateEconomy(3);
        BuildShop();
        // Replaces the sheet from the fixture with the game's default one, which opens the confirm
        // dialog.
        shop->Adapter()->SetSheet(game::MakeDefaultStoreSheet());
        // Set before the press, so the dialog finds its answer without a player.
        game::SetScriptedStoreAnswer(c.answer);
        auto* wait = eng::World::FindObjectOfType<game::IAPWaitView>(true);
        ASSERT_NE(wait, nullptr);
        EXPECT_FALSE(wait->IsShown());
        TileOf("gems_500")->PurchaseButton->Press();
        // The waiting view covers the screen within the press itself, before any frame has run.
        EXPECT_TRUE(wait->IsShown());
        auto* dialog = eng::World::FindObjectOfType<game::StoreConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        // The scripted answer comes with a delay: it is still missing after 0.3 seconds and has
        // arrived by 0.8.
        runtime.RunSeconds(0.3);
        EXPECT_EQ(DataManager::Hard(), 0);  // the player has not answered yet
        runtime.RunSeconds(0.5);
        // The waiting view and the dialog both close whether the player confirms or cancels; only
        // the gems differ.
        EXPECT_FALSE(wait->IsShown());
        EXPECT_EQ(eng::World::FindObjectOfType<game::StoreConfirmDialog>(), nullptr);
        EXPECT_EQ(DataManager::Hard(), c.gems);
        // The second round builds everything anew, so the shop, the managers, the scene, the save
        // and the wallet are all cleared. Otherwise the searches by type could find objects of the
        // first round.
        DestroyShop();
        DestroyManagers();
        eng::World::Clear(true);
        Store().DeleteAll();
        DataManager::Reset();
    }
}

TEST_F(ShopScreensTest, ChestPopupListsEachGuaranteedRarity) {
    CreateEconomy(3);
    BuildShop();
    auto* popup = eng::World::FindObjectOfType<game::IAP_ChestPopup>(true);
    ASSERT_NE(popup, nullptr);
    // The popup is hidden until this event and opens itself with the chest it is given.
    game::ShopEvents::OnIAPChestPopup.Invoke(chest);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->ChestType->text(), "Each Crate chest contains :");
    EXPECT_EQ(popup->Quantity->text(), "12 cards");
    ASSERT_EQ(popup->Rarities.size(), 2u);
    // The stored share is a fraction, so 0.1 is shown as 10%.
    EXPECT_EQ(popup->Rarities[0]->text(), "At least 10% of Rare cards");
    EXPECT_EQ(popup->Rarities[1]->text(), "At least 5% of Epic cards");
    // With one guaranteed rarity left, the second label is hidden but kept, ready for a chest that
    // has more.
    chest->ForcedRarities.resize(1);
    popup->Show(chest);
    EXPECT_TRUE(popup->Rarities[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->Rarities[1]->gameObject().activeSelf());
}

TEST_F(ShopScreensTest, DailyDealBoughtShowsItsCardPopupAndIsSold) {
    CreateEconomy(3);
    // Enough for both deals sold for coins, which cost 120 and 300.
    DataManager::AddSoft(1000, "Chest", DataManager::CurrencyTransactionType::Gameplay);
    BuildShop();
    auto* cardPopup = eng::World::FindObjectOfType<game::SingleCardRewardPopup>(true);
    EXPECT_TRUE(game::BuyAffordableDailyDeal());
    EXPECT_TRUE(cardPopup->gameObject().activeSelf());
    EXPECT_EQ(cardPopup->TextAmount->text(), "x5");
    auto* deal = TileOf("daily_deal_1");
    EXPECT_TRUE(deal->Config->AlreadyBought());
    // A sold deal cannot be pressed again that day, so the helper has to move on to the next one.
    EXPECT_FALSE(deal->PurchaseButton->interactable());
    // One tap a call: close the popup, buy the second deal, close its popup; the third deal is
    // paid in gems and left alone.
    EXPECT_TRUE(game::BuyAffordableDailyDeal());
    EXPECT_FALSE(cardPopup->gameObject().activeSelf());
    EXPECT_TRUE(game::BuyAffordableDailyDeal());
    EXPECT_TRUE(game::BuyAffordableDailyDeal());
    // Nothing is left to close or to buy with coins, so the call reports that it did nothing.
    EXPECT_FALSE(game::BuyAffordableDailyDeal());
    // 580 coins remain: each deal was paid for once, and the calls that closed popups cost
    // nothing.
    EXPECT_EQ(DataManager::Soft(), 1000 - 120 - 300);
}

}  // namespace
