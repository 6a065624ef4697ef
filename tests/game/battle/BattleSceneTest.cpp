// The battle scene as the executable opens it, played start to finish by the autoplay bot.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/InGameManager.h"
#include "game/scenes/SampleScene.h"
#include "game/turns/TurnManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::AutoplayBot;
using game::InGameManager;

class BattleScene : public ::testing::Test {
  protected:
    void SetUp() override {
        AutoplayBot::Configure({.takePlayerSeat = true, .matchesToPlay = 2});
        AutoplayBot::ResetCounters();
        eng::FrameLoop::ResetQuit();
        eng::SceneManager::Register("SampleScene", game::BuildSampleScene);
    }
    void TearDown() override {
        AutoplayBot::Configure({});
        AutoplayBot::ResetCounters();
        eng::FrameLoop::ResetQuit();
    }
    test::TestRuntime runtime{3};
};

TEST_F(BattleScene, AutoplayPlaysWholeMatchesAndEndsTheRun) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("SampleScene"));
    InGameManager* manager = InGameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->playerDraftSpawns.size(), 6u);
    EXPECT_EQ(manager->aiDraftSpawns.size(), 6u);
    // The player's points along the bottom, the computer's along the top.
    for (auto& p : manager->playerDraftSpawns) EXPECT_LT(p->position().y, 0);
    for (auto& p : manager->aiDraftSpawns) EXPECT_GT(p->position().y, 0);
    ASSERT_NE(game::TurnManager::Instance(), nullptr);

    eng::LogCapture log;
    int touchFrames = 0;
    ASSERT_TRUE(runtime.RunUntil(
        [&] {
            touchFrames += eng::Input::touchCount() > 0 ? 1 : 0;
            return eng::FrameLoop::QuitRequested();
        },
        3600))
        << "finished matches: " << AutoplayBot::FinishedMatches();
    EXPECT_EQ(AutoplayBot::FinishedMatches(), 2);
    EXPECT_EQ(log.Count("[Autoplay] 2 matches finished, ending the run"), 1);
    EXPECT_TRUE(log.ContainsSubstring("[MatchEnd] Winner: "));
    // Ships were launched by both sides, and rounds were decided by sinking ships.
    EXPECT_TRUE(log.ContainsSubstring("[RoundEnd] R1 winner="));
    EXPECT_TRUE(log.ContainsSubstring(" ha sido destruido"));
    EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());
    // The bot's launches are real drags: a finger was down on the field.
    EXPECT_GT(touchFrames, 0);
}

}  // namespace
