// Taps on the deck page: the card popup, upgrades, the new badge and replace mode.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/DeckCardStatInfos.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/cards/ui/UpgradeBurst.h"
#include "game/progression/XPManager.h"
#include "game/services/nav/NavBarManager.h"
#include "tests/game/deck/DeckScreenTestSupport.h"

namespace {

using decktest::DeckScreenTest;

// Follows the new flag through the places it lives: the badge on the grid slot, the stored key,
// and the card's save after a restart.
TEST_F(DeckScreenTest, TappingANewCardClearsItsBadgeForGoodAndOpensItsPopup) {
    Build(TenCards());
    Own("c5", 1);
    view->Refresh();
    game::AvailableCardSlot* slot = GridSlot("c5");
    ASSERT_TRUE(slot->NewNotif->activeSelf());

    TapOn(*slot);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->Card()->Config->ID, "c5");
    EXPECT_EQ(popup->Description->text(), "Card number 5");
    EXPECT_FALSE(slot->NewNotif->activeSelf());
    // The fallback is 1, so a key that was not written would read as new and fail here. The 0 must
    // really be in the store.
    EXPECT_EQ(Store().GetInt(game::DeckCardSave::IsNewKey("c5"), 1), 0);

    popup->OnCloseClicked();
    EXPECT_FALSE(popup->IsShown());
    Restart();
    EXPECT_FALSE(deck->GetCardInstance("c5")->Save->IsNew());
}

TEST_F(DeckScreenTest, PopupShowsLevelStatsAndPriceRedWhenCoinsFallShort) {
    auto cards = TenCards();
    cards[0]->maxLife = 100;
    cards[0]->meleeAttack = 20;  // no cannon: that row stays the same at every level
    Build(cards);
    // Exactly the price of the first step, so this also covers the boundary: a balance equal to
    // the price is enough.
    Coins(10);
    DeckCardPopup("c0");
    // One row view was built; the ship's three rows made two more like it.
    ASSERT_EQ(popup->StatInfos.size(), 3u);
    auto row = [&](size_t i) { return popup->StatInfos[i].Get(); };
    EXPECT_EQ(row(0)->Title->text(), "Life");
    EXPECT_EQ(row(1)->Title->text(), "Impact");
    EXPECT_EQ(row(2)->Title->text(), "Cannon");
    EXPECT_FALSE(row(0)->Next->text().empty());
    EXPECT_NE(row(0)->Next->text(), row(0)->Current->text());
    EXPECT_TRUE(row(0)->Arrow->activeSelf());
    // The arrow marks a stat that the next level changes. Cannon has the same value before and
    // after, so its row gets none.
    EXPECT_FALSE(row(2)->Arrow->activeSelf());
    EXPECT_EQ(popup->Level->text(), "Level 1");
    EXPECT_EQ(popup->UpgradePrice->text(), "10");
    EXPECT_EQ(popup->UpgradePrice->color(), eng::Color(1, 1, 1, 1));
    EXPECT_TRUE(popup->UpgradeButton->interactable());
    EXPECT_FALSE(popup->SelectButton->gameObject().activeSelf());  // already in the fleet

    // One coin short. Refresh is called by hand because the popup is already open and has to
    // compare the price with the new balance.
    Coins(9);
    popup->Refresh();
    EXPECT_EQ(popup->UpgradePrice->color(), eng::Color(1, 0, 0, 1));
    EXPECT_FALSE(popup->UpgradeButton->interactable());
    // When the upgrade can't be bought, the preview goes away in all three rows, including Life
    // and Impact, which had an arrow a moment ago.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row(i)->Next->text().empty()) << i;
        EXPECT_FALSE(row(i)->Arrow->activeSelf()) << i;
    }

    // A press anyway (the button is not interactable, but the call can come) changes nothing.
    popup->OnUpgradeClicked();
    EXPECT_EQ(deck->GetCardInstance("c0")->Save->Level(), 0);
    EXPECT_EQ(game::DataManager::Soft(), 9);

    // At the top level there is nothing to buy.
    EXPECT_FALSE(popup->MaxedMark->activeSelf());
    // Level 5 is the top for the deck that Build makes by default. With 50 copies in hand, it is
    // the level and not a lack of cards that hides the button.
    Own("c0", 50, 5);
    popup->Refresh();
    EXPECT_FALSE(popup->UpgradeButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->MaxedMark->activeSelf());
}

// One press moves four values: copies 2 to 0, coins 25 to 15, saved level 0 to 1 and XP 0 to 5.
// They are checked live first and then again after a restart.
TEST_F(DeckScreenTest, UpgradeSpendsCopiesAndCoinsGrantsXPAndIsStoredTogether) {
    Build(TenCards());
    Coins(25);
    int xpEvents = 0;
    eng::Subscription xpWatch(game::XPManager::OnXPChanged, [&](int) { ++xpEvents; });
    // Clears what was played while the page was being built, so that the history check further
    // down does not count it.
    eng::AudioMixer::ClearHistory();
    DeckCardPopup("c1");
    TapOn(*popup->UpgradeButton);

    auto c1 = deck->GetCardInstance("c1");
    EXPECT_EQ(c1->Save->Level(), 1);
    EXPECT_EQ(c1->Save->Amount(), 0);
    EXPECT_EQ(game::DataManager::Soft(), 15);
    EXPECT_EQ(xp->CurrentXp(), 5);
    EXPECT_EQ(xpEvents, 1);
    // The label counts from 1 and the save from 0: saved level 1 reads "Level 2".
    EXPECT_EQ(popup->Level->text(), "Level 2");
    EXPECT_FALSE(popup->UpgradeButton->interactable());  // 0 of 4 copies now
    EXPECT_TRUE(popup->UpgradeFXs.at(0)->IsPlaying());
    EXPECT_GT(eng::AudioMixer::history().size(), 0u);
    // The page refreshed on the upgrade event: the fleet card shows the new progress.
    EXPECT_EQ(FleetCard(1)->ProgressBar->ProgressText->text(), "0/4");

    Restart();
    // The card is fetched again instead of reusing the earlier instance, so the values compared
    // are those the restarted deck holds.
    c1 = deck->GetCardInstance("c1");
    EXPECT_EQ(c1->Save->Level(), 1);
    EXPECT_EQ(c1->Save->Amount(), 0);
    EXPECT_EQ(game::DataManager::Soft(), 15);
    EXPECT_EQ(xp->CurrentXp(), 5);
}

// With three cards in three slots, select can't place c5 at once. It closes the popup and puts the
// page in replace mode, where the next fleet card tapped gives up its slot.
TEST_F(DeckScreenTest, SelectingIntoAFullFleetSwapsWithTheNextFleetCardTapped) {
    Build(TenCards());
    Own("c5", 1);
    view->Refresh();
    TapOn(*GridSlot("c5"));
    ASSERT_TRUE(popup->SelectButton->gameObject().activeSelf());
    TapOn(*popup->SelectButton);

    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(view->IsReplacing());
    EXPECT_TRUE(Fleet().IsPulsing());
    for (auto& slot : Fleet().SelectedCardSlots) EXPECT_TRUE(slot->SelectionIcon->activeSelf());
    // The pulse is an animation, so time has to pass before a slot's scale can differ from 1.
    runtime.RunSeconds(0.1);
    EXPECT_GT(Fleet().SelectedCardSlots[2]->transform().localScale().x, 1.0f);

    TapOn(*FleetCard(2));
    EXPECT_EQ(FleetIds(), (std::vector<std::string>{"c0", "c1", "c5"}));
    EXPECT_FALSE(view->IsReplacing());
    EXPECT_FALSE(Fleet().IsPulsing());
    EXPECT_FALSE(popup->IsShown());  // a swap opens no popup
    // Ending replace mode must also put the scale back to exactly 1, wherever in the pulse the
    // slot was when the tap came.
    for (auto& slot : Fleet().SelectedCardSlots) {
        EXPECT_FALSE(slot->SelectionIcon->activeSelf());
        EXPECT_FLOAT_EQ(slot->transform().localScale().x, 1.0f);
    }
    // The replaced card is still owned, so c2 moves to the grid while c5 leaves it.
    EXPECT_EQ(GridIds(), (std::vector<std::string>{"c2"}));
    // The swap is written to the store under the key of the slot that changed, index 2.
    EXPECT_EQ(Store().GetString(game::DeckSave::SelectedKey(2)), "c5");
}

TEST_F(DeckScreenTest, BackgroundTapCancelsReplaceModeAndTheNextFleetTapOpensThePopup) {
    Build(TenCards());
    Own("c5", 1);
    view->Refresh();
    TapOn(*GridSlot("c5"));
    TapOn(*popup->SelectButton);
    ASSERT_TRUE(view->IsReplacing());

    // Empty space below the last card is the page's background.
    eng::UISystem::Prepare();
    // The tap is built by hand because TapOn aims at an element and here there is none. Press and
    // release share one position, as the second state is copied from the first.
    eng::PointerState down;
    down.position = eng::Screen::FromCanvasSpace({540, 60});
    down.pressed = down.held = true;
    eng::EventSystem::ProcessPointer(down);
    eng::PointerState up = down;
    up.pressed = up.held = false;
    up.released = true;
    eng::EventSystem::ProcessPointer(up);

    EXPECT_FALSE(view->IsReplacing());
    EXPECT_FALSE(Fleet().IsPulsing());
    // The card waiting to be placed must be forgotten too. Otherwise the next fleet tap could
    // still swap c5 in instead of opening the popup.
    EXPECT_FALSE(view->ClickedCard().has_value());
    TapOn(*FleetCard(2));
    EXPECT_EQ(FleetIds(), (std::vector<std::string>{"c0", "c1", "c2"}));
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->Card()->Config->ID, "c2");
}

// A free slot skips replace mode: c5 takes the gap at index 1 and the other two cards keep their
// places. The deselected c1 is still owned and turns up in the grid.
TEST_F(DeckScreenTest, SelectingIntoAnEmptySlotFillsItAndLeavesTheGrid) {
    Build(TenCards());
    Own("c5", 1);
    deck->Deselect("c1");
    runtime.Step();
    EXPECT_FALSE(FleetCard(1)->gameObject().activeSelf());  // an empty frame
    TapOn(*GridSlot("c5"));
    TapOn(*popup->SelectButton);
    EXPECT_EQ(FleetIds(), (std::vector<std::string>{"c0", "c5", "c2"}));
    EXPECT_FALSE(view->IsReplacing());
    EXPECT_EQ(GridIds(), (std::vector<std::string>{"c1"}));
}

TEST_F(DeckScreenTest, TabDotFollowsWhetherAFleetCardCanBeUpgraded) {
    // Created before Build so that the tab bar is already there when the deck managers and the
    // page start.
    eng::GameObject* navObject = eng::GameObject::Create("NavBarManager");
    auto* nav = navObject->AddComponent<game::NavBarManager>();
    Build(TenCards());
    view->PageChanged(true, false);  // the player is elsewhere in the menu
    EXPECT_FALSE(nav->IsNotified(game::ScrollMenuType::Deck));
    // No refresh is called here and the page is hidden, so the dot has to react to the coin change
    // by itself.
    Coins(10);  // a starter's first step costs 10 and its two copies are there
    EXPECT_TRUE(nav->IsNotified(game::ScrollMenuType::Deck));

    view->PageChanged(false, true);
    DeckCardPopup("c0");
    popup->OnUpgradeClicked();
    // The upgrade used up the 10 coins. The other starters still have their two copies, but
    // nothing is affordable, so the dot goes out.
    EXPECT_FALSE(nav->IsNotified(game::ScrollMenuType::Deck));
    // This object belongs to the test and not to the fixture, so it is removed here before the
    // next test runs.
    eng::World::DestroyImmediate(navObject);
}

TEST_F(DeckScreenTest, PageFollowsTheMenuTabs) {
    Build(TenCards());
    using game::ScrollMenuType;
    struct Case {
        ScrollMenuType from, to;
        bool shown;
    };
    int deckViews = 0;
    // Subscribed after Build, which already showed the page once, so that first showing is not
    // counted.
    eng::Subscription watch(game::DeckEvents::OnDeckView, [&](bool) { ++deckViews; });
    // The cases run in order on one page: leave the deck, move between two other tabs, come back,
    // then go from deck to deck. The last keeps the page shown without announcing it again, hence
    // two events from four moves.
    for (const Case& c : {Case{ScrollMenuType::Deck, ScrollMenuType::Shop, false},
                          Case{ScrollMenuType::Shop, ScrollMenuType::MainMenu, false},
                          Case{ScrollMenuType::MainMenu, ScrollMenuType::Deck, true},
                          Case{ScrollMenuType::Deck, ScrollMenuType::Deck, true}}) {
        game::NavBarEvents::OnScrollFromTo.Invoke(c.from, c.to);
        EXPECT_EQ(view->IsShown(), c.shown) << static_cast<int>(c.to);
    }
    EXPECT_EQ(deckViews, 2);  // out once, in once
}

}  // namespace
