/*
 * Checks scene loading, the seeded and global random sources, and rounding. The scene registry and
 * the global random state are shared by the whole process, so the tests clear or seed them before
 * use, and the scene test empties the registry again at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

TEST(Scene, LoadIsDeferredAndKeepsMarkedObjects) {
    test::TestRuntime rt;
    SceneManager::ClearRegistry();
    SceneManager::Register("A", [] { GameObject::Create("fromA"); });
    SceneManager::Register("B", [] { GameObject::Create("fromB"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    GameObject* kept = GameObject::Create("kept");
    World::KeepAcrossScenes(kept);
    // Index 1 is the second registered scene, B, which holds only because the registry was cleared
    // before A and B were added.
    EXPECT_TRUE(SceneManager::LoadScene(1));
    EXPECT_NE(World::Find("fromA"), nullptr) << "nothing changes before the frame ends";
    rt.Step();
    EXPECT_EQ(World::Find("fromA"), nullptr);
    EXPECT_NE(World::Find("fromB"), nullptr);
    EXPECT_NE(World::Find("kept"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_TRUE(log.Contains("Scene 'Nope' is not registered"));
    SceneManager::ClearRegistry();
}

TEST(Random, SeededGeneratorReplaysAndStaysInRange) {
    SeededRandom a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is exclusive. Both generators must make the same calls in the same order
        // to stay in step.
        int v = a.Next(-3, 7);
        EXPECT_EQ(v, b.Next(-3, 7));
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 7);
    }
    EXPECT_EQ(a.Next(5, 5), 5) << "an empty range returns its minimum";
    Seeds::SetMaster(9);
    uint64_t s1 = Seeds::Derive();
    Seeds::SetMaster(9);
    EXPECT_EQ(Seeds::Derive(), s1);
}

TEST(Random, GlobalSourceRanges) {
    Random::InitState(3);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        // 2 is the highest value Range(0, 3) can give; the integer form leaves out its upper
        // bound, while the float form may return it.
        sawMax |= v == 2;
        EXPECT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawMax);
}

// A value halfway between two integers goes to the even one, so 2.5 goes down and 3.5 goes up;
// 2.51 is past the tie.
TEST(Math, RoundsTiesToEven) {
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    EXPECT_EQ(math::RoundToInt(-2.5f), -2);
    EXPECT_EQ(math::RoundToInt(2.51f), 3);
}
