// The menu bot's deck chore, run to its end through the page's buttons.
#include <gtest/gtest.h>

#include "game/cards/ui/DeckAutoplay.h"
#include "tests/game/deck/DeckScreenTestSupport.h"

namespace {

using decktest::DeckScreenTest;

TEST_F(DeckScreenTest, ChoreUpgradesWhatItCanAffordAndFillsAnEmptySlot) {
    Build(TenCards());
    view->PageChanged(true, false);  // the bot starts elsewhere in the menu
    Own("c5", 1);
    Own("c6", 3, 2);  // a stronger spare card
    deck->Deselect("c1");
    Coins(45);  // c0 (10) and c2 (10) and c1 (10), not the next steps
    int opened = 0;
    auto openDeck = [&] {
        ++opened;
        view->PageChanged(false, true);
    };

    int taps = 0;
    while (game::DeckAutoplay::Step(*view, *popup, openDeck)) {
        runtime.Step();
        ASSERT_LT(++taps, 60) << "the chore never ends";
    }
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(game::DeckAutoplay::HasWork());
    // The strongest spare went into the free slot; the three starters' first steps were bought
    // while coins lasted (c1 from the collection grid, where it went when it left the fleet).
    EXPECT_EQ(FleetIds(), (std::vector<std::string>{"c0", "c6", "c2"}));
    int upgraded = 0;
    for (const char* id : {"c0", "c1", "c2"}) upgraded += deck->GetCardInstance(id)->Save->Level();
    EXPECT_EQ(upgraded, 3);
    EXPECT_EQ(game::DataManager::Soft(), 15);
    EXPECT_EQ(deck->GetCardInstance("c6")->Save->Level(), 2);  // 3 of 6 copies: not upgradable
}

TEST_F(DeckScreenTest, ChoreWithNothingToDoTapsNothing) {
    Build(TenCards());
    // Starters with their copies but no coins; a full fleet.
    bool opened = false;
    EXPECT_FALSE(game::DeckAutoplay::Step(*view, *popup, [&] { opened = true; }));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
