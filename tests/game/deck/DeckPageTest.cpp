// The deck page over a real collection: what the grids, the fleet row and the badges show.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/cards/ui/TutoDeckViewChecker.h"
#include "tests/game/deck/DeckScreenTestSupport.h"

namespace {

using decktest::DeckScreenTest;
using game::Rarity;

// Three starters and seven locked cards make up the ten. The grid of owned cards stays empty
// because the starters sit in the fleet, yet the counter includes them and reads 3/10.
TEST_F(DeckScreenTest, NewPlayerSeesTheStartersInTheFleetAndEverythingElseToDiscover) {
    Build(TenCards());
    EXPECT_EQ(FleetIds(), (std::vector<std::string>{"c0", "c1", "c2"}));
    for (int i = 0; i < 3; ++i) {
        game::AvailableCardSlot* card = FleetCard(i);
        ASSERT_TRUE(card->gameObject().activeSelf()) << i;
        EXPECT_EQ(card->CardItemView->NameText->text(), "c" + std::to_string(i));
        EXPECT_EQ(card->ProgressBar->ProgressText->text(), "2/2");  // starter copies: ready
    }
    EXPECT_TRUE(GridIds().empty());
    EXPECT_EQ(Grid().UnlockedText->text(), "3/10");
    int locked = 0;
    // Slots that are not in use stay in the list switched off, so the active ones are counted
    // instead of taking the size.
    for (auto& slot : Locked().CardVisuals) locked += slot->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(locked, 7);
}

TEST_F(DeckScreenTest, FourOwnedWithThreeInTheFleetShowOneCardOfTen) {
    Build(TenCards());
    Own("c5", 1);
    // Own writes straight to the save, so the page has to be told to redraw.
    view->Refresh();
    EXPECT_EQ(GridIds(), (std::vector<std::string>{"c5"}));
    // The counter includes the fleet: three starters plus c5 gives 4 of 10, although the grid
    // shows one card.
    EXPECT_EQ(Grid().UnlockedText->text(), "4/10");
    // The locked grid no longer shows it either.
    for (auto& slot : Locked().CardVisuals) {
        if (slot->gameObject().activeSelf()) {
            EXPECT_NE(slot->CardItemView->NameText->text(), "c5");
        }
    }
}

TEST_F(DeckScreenTest, OrderButtonCyclesAndEachOrderKeepsTiesInRequiredLevelOrder) {
    // Start levels by rarity 0, 1, 2: power = saved level + start level.
    auto cards = TenCards();
    cards[3]->Rarity = Rarity::Common;  // required 1, saved level 1: power 1
    cards[4]->Rarity = Rarity::Rare;    // required 2, saved 0: power 1
    cards[6]->Rarity = Rarity::Epic;    // required 3, saved 0: power 2
    cards[8]->Rarity = Rarity::Common;  // required 4, saved 0: power 0
    // The start level of a card's rarity is added to its saved level: c6 gets 0 + 2 = 2, c4 gets 0
    // + 1 = 1, c3 gets 1 + 0 = 1 and c8 gets 0.
    Build(cards, 5, {0, 1, 2});
    Own("c8", 1);
    Own("c6", 1);
    Own("c4", 1);
    // No copies but a saved level of 1: the card still counts as owned, since its copies may have
    // been spent on that level.
    Own("c3", 0, 1);
    view->Refresh();

    struct Step {
        const char* label;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"Unlock", {"c3", "c4", "c6", "c8"}},
        {"Level", {"c6", "c3", "c4", "c8"}},   // c3 and c4 tie at power 1
        {"Rarity", {"c6", "c4", "c3", "c8"}},  // c3 and c8 tie as commons
        {"Unlock", {"c3", "c4", "c6", "c8"}},
    };
    // The first pass checks the order the page opens with, so the button is pressed from the
    // second on. The fourth step shows that the cycle wraps round to the start.
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) Grid().OnOrderButtonClicked();
        EXPECT_EQ(Grid().OrderButtonText->text(), steps[i].label);
        EXPECT_EQ(GridIds(), steps[i].order) << steps[i].label;
    }
}

// Three cards stand for three states with a top level of 3: too few copies, maxed, and enough
// copies but short of coins. The full bar follows copies, while the upgrade badge needs copies and
// coins.
TEST_F(DeckScreenTest, SlotShowsStarsProgressAndBadgesOfItsCard) {
    Build(TenCards(), 3);
    Own("c3", 1);     // one copy of two needed
    Own("c4", 9, 3);  // saved level 3 of 3 steps: maxed
    Own("c5", 4, 1);  // 4 of 4 needed for the second step, 20 coins
    Coins(15);
    view->Refresh();

    game::AvailableCardSlot* partial = GridSlot("c3");
    EXPECT_EQ(partial->ProgressBar->ProgressText->text(), "1/2");
    EXPECT_FLOAT_EQ(partial->ProgressBar->Slider->value(), 0.5f);
    EXPECT_FALSE(partial->CanUpgradeNotif->activeSelf());
    EXPECT_TRUE(partial->NewNotif->activeSelf());

    game::AvailableCardSlot* maxed = GridSlot("c4");
    // Nine spare copies make no difference here: at the top level the word replaces the count.
    EXPECT_EQ(maxed->ProgressBar->ProgressText->text(), "MAXED");
    EXPECT_FLOAT_EQ(maxed->ProgressBar->Slider->value(), 1);
    EXPECT_TRUE(maxed->ProgressBar->ProgressFull->activeSelf());
    EXPECT_FALSE(maxed->CanUpgradeNotif->activeSelf());
    int shownStars = 0;
    for (auto& star : maxed->stars) shownStars += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownStars, 3);

    // Enough copies but 15 coins of 20: the bar is full, the badge waits for the coins.
    game::AvailableCardSlot* ready = GridSlot("c5");
    EXPECT_TRUE(ready->ProgressBar->ProgressFull->activeSelf());
    EXPECT_FALSE(ready->CanUpgradeNotif->activeSelf());
    Coins(20);
    view->Refresh();
    // The slot is looked up again because a refresh may hand a card to a different slot object.
    EXPECT_TRUE(GridSlot("c5")->CanUpgradeNotif->activeSelf());
}

// The same card is seen one level below its requirement and at it. Exactly one of the two marks is
// on each time: the level label at 2, the lootable mark at 3.
TEST_F(DeckScreenTest, LockedCardsShowTheirLevelAndTurnLootableAtIt) {
    Build(TenCards());
    // Finds a locked slot by the name it shows, which works because the test cards are named after
    // their ids. Inactive slots are skipped, as they may hold stale text.
    auto slotOf = [&](const std::string& id) -> game::LockedCardSlot* {
        for (auto& slot : Locked().CardVisuals)
            if (slot->gameObject().activeSelf() && slot->CardItemView->NameText->text() == id)
                return slot.Get();
        return nullptr;
    };
    for (int level : {2, 3}) {
        game::DataManager::PlayerLevel().SetValue(level);
        view->Refresh();
        game::LockedCardSlot* c6 = slotOf("c6");  // required level 3
        ASSERT_NE(c6, nullptr);
        EXPECT_EQ(c6->LockedLevelText->text(), "Unlock at level 3");
        EXPECT_EQ(c6->LockedLevelParent->activeSelf(), level < 3) << level;
        EXPECT_EQ(c6->CanBeLootedParent->activeSelf(), level >= 3) << level;
    }
    // Sorted by required level.
    std::vector<std::string> order;
    for (auto& slot : Locked().CardVisuals)
        if (slot->gameObject().activeSelf()) order.push_back(slot->CardItemView->NameText->text());
    // Required levels are the card number halved and rounded down, so c4 and c5 tie at 2 and c6
    // and c7 at 3. Ties keep the order of the collection.
    EXPECT_EQ(order, (std::vector<std::string>{"c3", "c4", "c5", "c6", "c7", "c8", "c9"}));
}

// The highlight needs exactly one owned card outside the fleet: none gives nothing to swap in, and
// with two it is off again.
TEST_F(DeckScreenTest, TutorialHighlightOnlyForTheFirstSwap) {
    Build(TenCards());
    struct Case {
        int extraOwned;
        bool lit;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        for (int i = 0; i < c.extraOwned; ++i) Own("c" + std::to_string(3 + i), 1);
        // Leaves the page and comes back, so that the highlight is decided afresh for the cards
        // owned now.
        view->PageChanged(true, false);
        view->PageChanged(false, true);
        auto* checker = eng::World::FindObjectOfType<game::TutoDeckViewChecker>();
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->GetComponent<eng::UIImage>()->enabled(), c.lit) << c.extraOwned;
        // Zero copies at level 0 makes the extra cards unowned again, so the next case starts from
        // the three starters.
        for (int i = 0; i < c.extraOwned; ++i) Own("c" + std::to_string(3 + i), 0);
    }
}

}  // namespace
