// A running autoplay match allocates nothing per frame once it has warmed up: shots, hits,
// explosions, damage numbers, tweens, routines, the targeting's queries and the log lines all
// reuse kept or recycled memory.
//
// Warm-up: the first two whole matches of the run (drafts, turns, shots, round results, end
// screens), then the first minute of play of the third: its scene is new, and its objects' kept
// lists grow to their size in its first turns. By then the recycled memory has met the largest
// number of blocks of each size that a match has alive together.
#include <gtest/gtest.h>

#include "bench/support/CountingAllocator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/InGameManager.h"
#include "game/content/Content.h"
#include "game/scenes/GameScenes.h"
#include "game/turns/TurnManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::AutoplayBot;
using game::InGameManager;
using game::TurnManager;

class MatchAllocations : public ::testing::Test {
  protected:
    void SetUp() override {
        AutoplayBot::Configure({.takePlayerSeat = true, .matchesToPlay = 0});
        AutoplayBot::ResetCounters();
        eng::FrameLoop::ResetQuit();
        RegisterGameScenes();
        game::Content::Load();
        // Past the first-launch tutorial match: the regular battle.
        eng::PreferencesStore::Get().SetInt("totalPlays", 3);
    }
    void TearDown() override {
        AutoplayBot::Configure({});
        AutoplayBot::ResetCounters();
        eng::FrameLoop::ResetQuit();
    }
    test::TestRuntime rt{21};
};

constexpr int kWarmUpMatches = 2;
constexpr int kPlayBeforeCounting = 60 * 60;

bool InPlay() {
    const TurnManager* turns = TurnManager::Instance();
    return turns && turns->IsTurnSystemActive();
}

}  // namespace

TEST_F(MatchAllocations, ARunningMatchAllocatesNothingOver600FramesOnceWarmedUp) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("SampleScene"));
    ASSERT_TRUE(rt.RunUntil([] { return AutoplayBot::FinishedMatches() >= kWarmUpMatches; },
                            kWarmUpMatches * 60 * 60))
        << "the warm-up matches never ended";
    ASSERT_TRUE(rt.RunUntil(InPlay, 120)) << "the next match never reached its first turn";
    rt.Step(kPlayBeforeCounting);
    ASSERT_TRUE(InPlay());

    const TurnManager* turns = TurnManager::Instance();
    const eng::Vec2 launchBefore = turns->LastLaunchVector();
    const int roundBefore = InGameManager::Instance()->currentRound();
    const std::size_t refillsBefore = eng::pool::Refills();
    alloc_count::Start();
    rt.Step(600);
    const long long allocations = alloc_count::Stop();
    const std::size_t refills = eng::pool::Refills() - refillsBefore;

    // It was a match being played: ships were launched, and it is the same match still.
    EXPECT_EQ(AutoplayBot::FinishedMatches(), kWarmUpMatches);
    EXPECT_NE(TurnManager::Instance()->LastLaunchVector(), launchBefore) << "nobody was launched";
    EXPECT_EQ(InGameManager::Instance()->currentRound(), roundBefore);
    EXPECT_EQ(allocations, 0) << refills << " of them refilled the pool (a new peak, not churn)";
}
