// A battle waiting for the player (a draft pick or a drag) allocates nothing per frame: layout,
// drawing lists, input, audio, physics queries and the passes all reuse their buffers.
#include <gtest/gtest.h>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Scene.h"
#include "game/battle/InGameManager.h"
#include "game/content/Content.h"
#include "game/scenes/GameScenes.h"
#include "game/turns/TurnManager.h"
#include "tests/support/TestRuntime.h"

TEST(IdleAllocations, AWaitingBattleAllocatesNothingOver600Frames) {
    test::TestRuntime rt;
    RegisterGameScenes();
    game::Content::Load();
    eng::SceneManager::LoadSceneNow("SampleScene");
    // The first match: nothing runs on a clock while the player is asked for something.
    auto waiting = [] {
        game::InGameManager* match = game::InGameManager::Instance();
        game::TurnManager* turns = game::TurnManager::Instance();
        const bool pick = match && (match->IsWaitingShipPick() || match->IsWaitingUpgradePick());
        const bool drag = turns && turns->IsTurnSystemActive() && turns->IsAllyTurn() &&
                          turns->IsWaitingForInput();
        return pick || drag;
    };
    ASSERT_TRUE(rt.RunUntil(waiting, 120)) << "the battle never waited for the player";
    rt.Step(120);
    ASSERT_TRUE(waiting());
    alloc_count::Start();
    rt.Step(600);
    const long long allocations = alloc_count::Stop();
    EXPECT_TRUE(waiting()) << "still waiting for the player at the end";
    EXPECT_EQ(allocations, 0);
}
