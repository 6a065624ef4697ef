// The round result screen on its own: what it shows at once, how the score and bars move, which
// markers bump, and when it continues or opens the match end screen.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/progression/EnemyNickManager.h"
#include "tests/game/battleui/ScreensTestSupport.h"

namespace screenstest {
namespace {

using game::RoundResultUI;

// Gives the round result screen the scores before and after a round and follows its timeline in
// runtime seconds. Show takes the winner, both scores before, both after, and the wins needed. The
// old values stand during a hold, then score, bars and markers move to the new ones; the screen
// closes after about 6 s if the match goes on and about 3 s if the round decides it. These tests
// create no match manager, so continuing shows up as a log line, while a decided match opens the
// end screen from BuildResults.
class RoundResultUITest : public ScreensTest {
  protected:
    void SetUp() override {
        eng::PreferencesStore::Get().SetString("PlayerName", "Ana");
        eng::PreferencesStore::Get().SetString("ActiveEnemyNick", "LagBot");
    }
    eng::LogCapture log;
};

TEST_F(RoundResultUITest, PlayerWinsRoundTwoOfAMatchToThree) {
    ResultScreens s = BuildResults(3);
    s.round->winColor = eng::Color(0.2f, 0.9f, 0.3f, 1);
    s.round->Show(true, 1, 0, 2, 0, 3);

    EXPECT_TRUE(s.round->gameObject().activeSelf());
    EXPECT_EQ(s.result->text(), "WIN");
    EXPECT_FLOAT_EQ(s.result->color().g, 0.9f);
    EXPECT_EQ(s.nickPlayer->text(), "Ana");
    EXPECT_EQ(s.nickAI->text(), "LagBot");
    EXPECT_EQ(s.scorePlayer->text(), "1");
    EXPECT_EQ(s.scoreEnemy->text(), "0");
    // The slide follows the leading score, here 1 of 3, while each boat follows its own side's
    // wins. All three start from the scores before the round.
    EXPECT_NEAR(s.slide->value(), 1.0f / 3, 1e-6f);
    EXPECT_NEAR(s.boatPlayer->value(), 1.0f / 3, 1e-6f);
    EXPECT_NEAR(s.boatEnemy->value(), 0.0f, 1e-6f);
    // Marker 1 was reached in an earlier round: lit at once.
    EXPECT_EQ(s.markerImages[0]->sprite(), s.reachedSprite);
    EXPECT_EQ(s.markerImages[1]->sprite(), nullptr);

    runtime.RunSeconds(0.9);
    EXPECT_EQ(s.scorePlayer->text(), "1") << "nothing moves during the hold";
    // Now 1.6 s after Show: the hold is over and the move to the new scores has finished.
    runtime.RunSeconds(0.7);
    EXPECT_EQ(s.scorePlayer->text(), "2");
    EXPECT_EQ(s.scoreEnemy->text(), "0");
    EXPECT_NEAR(s.slide->value(), 2.0f / 3, 1e-5f);
    EXPECT_NEAR(s.boatPlayer->value(), 2.0f / 3, 1e-5f);
    EXPECT_EQ(s.markerImages[1]->sprite(), s.reachedSprite);
    // Only the marker reached in this round bumps. Marker 0 was lit from the start and stays at 0
    // bumps.
    EXPECT_EQ(s.round->bumpCounts(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(s.round->reachedSteps(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.round->prevMaxWinsBefore(), 2);

    // The bump goes up and comes back to size.
    runtime.RunSeconds(0.5);
    EXPECT_NEAR(s.markerImages[1]->transform().localScale().x, 1.0f, 1e-5f);

    // 0.9 + 0.7 + 0.5 = 2.1 s have passed, so this stops at 5.95 s, just before the screen closes
    // at 6 s; the next 0.1 s goes past it.
    runtime.RunSeconds(6.0 - 2.1 - 0.05);
    EXPECT_TRUE(s.round->gameObject().activeSelf());
    EXPECT_FALSE(log.ContainsSubstring("[RoundResultUI] No se encontró"));
    runtime.RunSeconds(0.1);
    EXPECT_FALSE(s.round->gameObject().activeSelf());
    // No match in this test: continuing says so.
    EXPECT_TRUE(log.Contains(
        "[RoundResultUI] No se encontró InGameManager.Instance para continuar la ronda"));
    EXPECT_FALSE(s.panel->activeSelf()) << "a round that decides nothing keeps the match going";
}

TEST_F(RoundResultUITest, OpponentWinsTheDecidingRoundOfTwoTwo) {
    ResultScreens s = BuildResults(3);
    // From 2-2 to 2-3 the leading score rises from 2 to 3, so the slide starts at 2/3 and the
    // third marker is the one to bump.
    s.round->Show(false, 2, 2, 2, 3, 3);
    EXPECT_EQ(s.result->text(), "LOSE");
    EXPECT_NEAR(s.slide->value(), 2.0f / 3, 1e-6f);
    EXPECT_EQ(s.markerImages[1]->sprite(), s.reachedSprite);
    EXPECT_EQ(s.markerImages[2]->sprite(), nullptr);

    // 2.9 s and then 0.15 s more enclose the 3 s after which a deciding round hands over to the
    // end screen.
    runtime.RunSeconds(2.9);
    EXPECT_NEAR(s.slide->value(), 1.0f, 1e-5f);
    EXPECT_EQ(s.scoreEnemy->text(), "3");
    EXPECT_EQ(s.round->bumpCounts(), (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(s.panel->activeSelf());

    runtime.RunSeconds(0.15);
    EXPECT_FALSE(s.round->gameObject().activeSelf());
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_TRUE(s.defeatedInfo->activeSelf());
    EXPECT_FALSE(s.winInfo->activeSelf());
    EXPECT_EQ(s.resultDefeated->text(), "2 - 3");
    EXPECT_TRUE(log.Contains("[RoundResultUI] Game finished! Player: 2, Enemy: 3, Winner: Enemy"));
    EXPECT_TRUE(log.Contains("[EndGameResults] Player defeated"));
}

TEST_F(RoundResultUITest, MarkersReachedBeforeNeverBumpAgain) {
    ResultScreens s = BuildResults(3);
    s.round->Show(true, 0, 0, 1, 0, 3);
    runtime.RunSeconds(2.0);
    // The leader had 1 win before and still has 1, so no marker is newly reached. Bump counts add
    // up over several Show calls, which is why the first marker must still read 1.
    s.round->Show(false, 1, 0, 1, 1, 3);  // the leading score stays at 1
    runtime.RunSeconds(2.0);
    EXPECT_EQ(s.round->bumpCounts(), (std::vector<int>{1, 0, 0}));
    // The leading score goes from 1 to 2, so the second marker bumps for the first time.
    s.round->Show(true, 1, 1, 2, 1, 3);
    runtime.RunSeconds(2.0);
    EXPECT_EQ(s.round->bumpCounts(), (std::vector<int>{1, 1, 0}));
}

TEST_F(RoundResultUITest, ANewShowCancelsTheRunningTransition) {
    ResultScreens s = BuildResults(3);
    s.round->Show(true, 0, 0, 1, 0, 3);
    runtime.RunSeconds(0.5);
    s.round->Show(false, 1, 0, 1, 1, 3);
    // Long enough for both transitions to end: the first would continue 5.5 s from here and the
    // second after 6 s. A first one left running would log the line twice.
    runtime.RunSeconds(6.5);
    EXPECT_EQ(
        log.Count("[RoundResultUI] No se encontró InGameManager.Instance para continuar la ronda"),
        1);
    EXPECT_EQ(s.scorePlayer->text(), "1");
    EXPECT_EQ(s.scoreEnemy->text(), "1");
}

TEST_F(RoundResultUITest, NoWinsNeededCountsAsOneForTheBars) {
    ResultScreens s = BuildResults(1);
    // Zero wins needed is stored as 1, so the bars divide by 1 and the single win fills them.
    s.round->Show(true, 0, 0, 1, 0, 0);
    EXPECT_EQ(s.round->neededCache(), 1);
    runtime.RunSeconds(1.6);
    EXPECT_NEAR(s.slide->value(), 1.0f, 1e-5f);
    EXPECT_NEAR(s.boatPlayer->value(), 1.0f, 1e-5f);
    runtime.RunSeconds(1.5);
    EXPECT_TRUE(s.panel->activeSelf()) << "one win of the one needed decides the match";
}

TEST_F(RoundResultUITest, WithoutAMatchEndScreenTheMatchGoesOn) {
    ResultScreens s = BuildResults(2);
    // Destroyed before Show, so the deciding round finds no end screen; it must log that and still
    // close.
    eng::World::DestroyImmediate(&s.end->gameObject());
    s.round->Show(true, 1, 0, 2, 0, 2);
    runtime.RunSeconds(3.1);
    EXPECT_TRUE(log.Contains(
        "[RoundResultUI] EndGameResults reference is null! Cannot show final results."));
    EXPECT_FALSE(s.round->gameObject().activeSelf());
}

TEST(RoundResultFill, ScoresTowardsTheWinsNeeded) {
    struct Case {
        int score, needed;
        float max, wins;
    };
    // Fills stay within 0 and 1: 5 of 3 gives 1, and -1 of 3 gives 0. With zero or fewer wins
    // needed the result is 0 and nothing is divided; the raising to 1 happens in Show, not here.
    for (const Case& c : {Case{2, 3, 2.0f / 3, 2.0f / 3}, Case{3, 3, 1, 1}, Case{5, 3, 1, 1},
                          Case{1, 0, 0, 0}, Case{1, -2, 0, 0}, Case{-1, 3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.score << " of " << c.needed);
        EXPECT_NEAR(RoundResultUI::FillFromMax(c.score, c.needed), c.max, 1e-6f);
        EXPECT_NEAR(RoundResultUI::FillFromWins(c.score, c.needed), c.wins, 1e-6f);
    }
}

}  // namespace
}  // namespace screenstest
