// The match end screen: what one finished match books (plays, handicap, ranking score, coins,
// analytics), the victory messages and trophy counts, the coin counter, and leaving the battle.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/wallet/DataManager.h"
#include "tests/game/battleui/ScreensTestSupport.h"

namespace screenstest {
namespace {

// Calls the match end screen directly with a result, without playing a match, and reads back what
// was booked in the store, the wallet and the recorded analytics. The fixture resets the wallet
// and installs the recorder before it builds the screen, and undoes both afterwards because they
// are static and would carry over into the next test. Each call to ShowEndGameResults books
// another match on top of what the last one left, so tests either store fresh values before a call
// or count on the sum.
eng::PreferencesStore& Store() {
    return eng::PreferencesStore::Get();
}

class EndGameResultsTest : public ScreensTest {
  protected:
    void SetUp() override {
        game::DataManager::Reset();
        // Shutting down first lets Init install this test's recorder even if a bridge is still set
        // up from before.
        game::KorvanPackagesPelluxBridge::Shutdown();
        game::KorvanPackagesPelluxBridge::Init(analytics);
        s = BuildResults();
    }
    void TearDown() override {
        game::KorvanPackagesPelluxBridge::Shutdown();
        game::DataManager::Reset();
    }
    // The fixture keeps its own pointer, so tests can read the recorded calls that arrive through
    // the bridge.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    ResultScreens s;
    eng::LogCapture log;
};

TEST_F(EndGameResultsTest, ThePanelStartsHidden) {
    EXPECT_FALSE(s.panel->activeSelf());
}

TEST_F(EndGameResultsTest, HandicapMovesOneStepPerMatchWithinItsBounds) {
    struct Case {
        bool won;
        int before;  // stored handicap
        int after;
    };
    // The bounds are -9 and 99. At a bound the step is dropped: a win at 99 stays 99. A stored
    // value outside them is pulled back in, not just held: 120 with a win gives 99, and -30 with a
    // loss gives -9.
    for (const Case& c : {Case{true, 99, 99}, Case{false, -9, -9}, Case{true, -4, -3},
                          Case{false, -4, -5}, Case{true, 120, 99}, Case{false, -30, -9}}) {
        SCOPED_TRACE(testing::Message() << (c.won ? "won" : "lost") << " at " << c.before);
        Store().SetInt("Handicap", c.before);
        s.end->ShowEndGameResults(c.won, c.won ? 2 : 0, c.won ? 0 : 2);
        EXPECT_EQ(Store().GetInt("Handicap", 0), c.after);
    }
}

TEST_F(EndGameResultsTest, AWonAndALostMatchBookPlaysScoreAndCoins) {
    Store().SetInt("totalPlays", 4);
    Store().SetInt("totalWins", 10);
    const int coins = game::DataManager::Soft();

    // A win adds 1 play, 3 to the score and 100 coins: 4 becomes 5, and 10 becomes 13.
    s.end->ShowEndGameResults(true, 2, 1);
    EXPECT_EQ(Store().GetInt("totalPlays", 0), 5);
    EXPECT_EQ(Store().GetInt("totalWins", 0), 13);
    EXPECT_EQ(game::DataManager::Soft(), coins + 100);
    EXPECT_TRUE(s.winInfo->activeSelf());
    EXPECT_FALSE(s.defeatedInfo->activeSelf());
    EXPECT_EQ(s.resultWin->text(), "2 - 1");

    // The second call uses the same screen, so it must also hide what the win showed. A loss adds
    // 1 to the score, 13 to 14, and 50 coins, which makes 150 with the win before it.
    s.end->ShowEndGameResults(false, 1, 2);
    EXPECT_EQ(Store().GetInt("totalPlays", 0), 6);
    EXPECT_EQ(Store().GetInt("totalWins", 0), 14);
    EXPECT_EQ(game::DataManager::Soft(), coins + 150) << "a lost match still earns its coins";
    EXPECT_TRUE(s.defeatedInfo->activeSelf());
    EXPECT_FALSE(s.winInfo->activeSelf());
    EXPECT_EQ(s.resultDefeated->text(), "1 - 2");
    for (eng::GameObject* trophy : s.trophies) EXPECT_FALSE(trophy->activeSelf());

    ASSERT_EQ(analytics->finished.size(), 2u);
    EXPECT_TRUE(analytics->finished[0].complete);
    // The reported score only tells win from loss, 1 or -1; it isn't the 2 - 1 of the match.
    EXPECT_FLOAT_EQ(analytics->finished[0].score, 1.0f);
    // The level is the number of plays after booking: 5 for a match that began with 4 stored.
    EXPECT_EQ(analytics->finished[0].level, "5");
    EXPECT_FALSE(analytics->finished[1].complete);
    EXPECT_FLOAT_EQ(analytics->finished[1].score, -1.0f);
    EXPECT_EQ(analytics->finished[1].level, "6");
    EXPECT_TRUE(analytics->finished[1].properties.empty());
}

TEST_F(EndGameResultsTest, PlaysAndWinScoreStopAtTheLargestNumberInsteadOfWrapping) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Store().SetInt("totalPlays", INT_MAX);
        // One below the largest int covers both sides of the limit: a loss adds 1 and lands
        // exactly on it, while a win adds 3 and would overflow by 2.
        Store().SetInt("totalWins", INT_MAX - 1);
        s.end->ShowEndGameResults(won, won ? 2 : 0, won ? 0 : 2);
        EXPECT_EQ(Store().GetInt("totalPlays", 0), INT_MAX);
        EXPECT_EQ(Store().GetInt("totalWins", 0), INT_MAX);
        // The list of finished matches grows over both passes, so the last entry belongs to this
        // call.
        EXPECT_EQ(analytics->finished.back().level, std::to_string(INT_MAX));
    }
}

TEST_F(EndGameResultsTest, TheFirstMatchEverShowsTheHintAndReportsLevelOne) {
    Store().SetInt("totalPlays", 0);
    s.end->ShowEndGameResults(true, 2, 0);
    EXPECT_TRUE(s.tuto3->activeSelf());
    // The hint depends on the plays stored before booking: 0 at the first call, 1 at this one. The
    // same screen must therefore switch it off again.
    s.end->ShowEndGameResults(true, 2, 0);
    EXPECT_FALSE(s.tuto3->activeSelf());
    ASSERT_EQ(analytics->finished.size(), 2u);
    EXPECT_EQ(analytics->finished[0].level, "1");
    EXPECT_EQ(analytics->finished[1].level, "2");
}

TEST_F(EndGameResultsTest, VictoryMessagesAndTrophies) {
    struct Case {
        int player, enemy;
        const char* message;
        int trophies;
    };
    // Trophies count only for three wins and are 3 minus the enemy's wins: 3-0 gives 3, 3-1 gives
    // 2, 3-2 gives 1. The exact scores 2-0, 3-1 and 2-1 have messages of their own; the others
    // here read "Victory".
    for (const Case& c : {Case{3, 0, "Victory", 3}, Case{3, 2, "Victory", 1},
                          Case{2, 0, "Dominant Victory", 0}, Case{3, 1, "Solid Victory", 2},
                          Case{2, 1, "Close Victory", 0}, Case{4, 1, "Victory", 0}}) {
        SCOPED_TRACE(testing::Message() << c.player << "-" << c.enemy);
        // Clears the lines of earlier cases, so a match found below comes from this case.
        log.Clear();
        s.end->ShowEndGameResults(true, c.player, c.enemy);
        EXPECT_EQ(s.winReward->text(), c.message);
        EXPECT_TRUE(log.Contains(fmt::format("[EndGameResults] Player victory: {} - {} trophies",
                                             c.message, c.trophies)));
    }
}

TEST_F(EndGameResultsTest, TheCoinCounterCountsUpToTheRewardOverTwoSeconds) {
    s.end->ShowEndGameResults(false, 0, 2);
    runtime.RunSeconds(1.0);
    // A loss pays 50 and the count runs for 2 s, so after 1 s it should stand near 25; the margin
    // of 2 allows for frame steps and rounding.
    const int halfway = std::stoi(s.coins->text());
    EXPECT_GE(halfway, 23);
    EXPECT_LE(halfway, 27);
    EXPECT_TRUE(s.end->IsCountingCoins());
    runtime.RunSeconds(1.1);
    EXPECT_EQ(s.coins->text(), "50");
    EXPECT_FALSE(s.end->IsCountingCoins());
    // The panel has landed at its size, and the counter popped in.
    EXPECT_NEAR(s.panel->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.coins->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(EndGameResultsTest, ClosingStartsTheNextBattleWhileThereIsNoMenu) {
    int built = 0;
    // A builder that only counts takes the place of the real battle scene, so the test sees the
    // request without starting a match.
    eng::SceneManager::Register("SampleScene", [&] { ++built; });
    s.end->CloseResults();
    EXPECT_TRUE(log.Contains("[EndGameResults] Results closed, returning to menu"));
    // The new scene is checked after two steps, not directly after the call that closes the
    // results.
    runtime.Step(2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "SampleScene");
    // The registered builder refers to the local counter, so it must not outlive this test.
    eng::SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace screenstest
