/*
 * Checks how coroutines started on a component wait, nest, stop and end with their object. Host's
 * coroutines leave their progress in stage and finishedAt, and the tests read these between steps
 * of a TestRuntime, which moves the frames and both clocks on. StartRoutine runs a coroutine up to
 * its first wait before it returns; later progress needs a Step or RunSeconds. The handles it
 * returns are then used to ask whether a routine still runs, or to stop it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/TimedRoutine.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

struct Host : Component {
    int stage = 0;
    // Stays negative until a wait has ended, which is how the stalled case is recognised.
    double finishedAt = -1;
    TimedRoutine Scaled(float seconds) {
        stage = 1;
        co_await WaitForSeconds(seconds);
        stage = 2;
        // The unscaled clock is read even after a scaled wait, so that the real length of the wait
        // can be compared across time scales.
        finishedAt = Time::unscaledTime();
    }
    TimedRoutine Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        finishedAt = Time::unscaledTime();
    }
    TimedRoutine Inner() {
        co_await WaitForSeconds(0.5f);
        stage += 10;
    }
    TimedRoutine Outer() {
        co_await Inner();
        stage += 1;
    }
    TimedRoutine Forever() {
        // Has no end of its own: stage goes up once inside StartRoutine and once for each later
        // resume, so it counts how often the routine ran.
        for (;;) {
            ++stage;
            co_await NextFrame();
        }
    }
};

}  // namespace

struct RoutineWaitCase {
    float timeScale;
    bool realtime;
    double expectedFinish;  // real seconds after start; <0: must not finish within 3 s
};

class RoutineWaits : public ::testing::TestWithParam<RoutineWaitCase> {};

TEST_P(RoutineWaits, OneSecondWaitUnderTimeScale) {
    test::TestRuntime rt;
    const auto& c = GetParam();
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Time::setTimeScale(c.timeScale);
    host->StartRoutine(c.realtime ? host->Realtime(1.0f) : host->Scaled(1.0f));
    rt.RunSeconds(3.0);
    if (c.expectedFinish < 0) {
        EXPECT_LT(host->finishedAt, 0) << "a scaled wait stalls at time scale 0";
    } else {
        // finishedAt is compared directly with a duration, which relies on a new TestRuntime
        // starting with its unscaled clock near zero. A wait can end only on a frame, hence the
        // tolerance of 1/60 s plus a little for rounding.
        EXPECT_NEAR(host->finishedAt, c.expectedFinish, 1.0 / 60 + 1e-6);
    }
}

// A scaled wait of 1 s takes 1 / timeScale real seconds: 0.2 s at scale 5, and no end at scale 0.
// The realtime waits take 1 s whatever the scale.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaits,
                         ::testing::Values(RoutineWaitCase{1, false, 1.0},
                                           RoutineWaitCase{5, false, 0.2},
                                           RoutineWaitCase{0, false, -1},
                                           RoutineWaitCase{0, true, 1.0},
                                           RoutineWaitCase{5, true, 1.0}));

TEST(Routine, RunsToItsFirstWaitAtOnceAndNeverResumesInTheSameFrame) {
    test::TestRuntime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    // Even a wait of zero seconds gives up the rest of the frame, so stage 2 is reached only in
    // the next step.
    host->StartRoutine(host->Scaled(0));
    EXPECT_EQ(host->stage, 1);
    rt.Step();
    EXPECT_EQ(host->stage, 2);
}

TEST(Routine, NestedRoutineIsAwaitedToItsEnd) {
    test::TestRuntime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartRoutine(host->Outer());
    // The inner wait lasts 0.5 s: at 0.4 s neither routine has gone on, at 0.6 s Inner has added
    // 10 and then Outer 1.
    rt.RunSeconds(0.4);
    EXPECT_EQ(host->stage, 0);
    rt.RunSeconds(0.2);
    EXPECT_EQ(host->stage, 11);
}

TEST(Routine, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    test::TestRuntime rt;
    GameObject* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    RoutineHandle h = host->StartRoutine(host->Forever());
    rt.Step(3);
    EXPECT_TRUE(Routines::IsRunning(h));
    go->SetActive(false);
    EXPECT_FALSE(Routines::IsRunning(h));
    int stage = host->stage;
    go->SetActive(true);
    rt.Step(3);
    EXPECT_EQ(host->stage, stage) << "reactivation does not revive a routine";

    // The first routine ended with the deactivation, so a fresh one is needed to check
    // destruction. The count of zero afterwards shows that neither is left.
    h = host->StartRoutine(host->Forever());
    World::Destroy(go);
    rt.Step();
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Routine, StopOneOrAllAndStartOnInactiveObjectIsRefused) {
    test::TestRuntime rt;
    GameObject* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    RoutineHandle a = host->StartRoutine(host->Forever());
    RoutineHandle b = host->StartRoutine(host->Forever());
    host->StopRoutine(a);
    EXPECT_FALSE(Routines::IsRunning(a));
    EXPECT_TRUE(Routines::IsRunning(b));
    host->StopAllRoutines();
    EXPECT_FALSE(Routines::IsRunning(b));
    go->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
}

TEST(Routine, WaitUntilChecksEachFrame) {
    test::TestRuntime rt;
    struct Waiter : Component {
        bool flag = false, done = false;
        TimedRoutine Run() {
            co_await WaitUntil([this] { return flag; });
            done = true;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    rt.Step(5);
    EXPECT_FALSE(w->done);
    w->flag = true;
    rt.Step();
    EXPECT_TRUE(w->done);
}

// Finished routines leave their slots and frames for the next ones: a handle to one that ended
// must not reach the routine that took its place.
TEST(Routine, AStaleHandleDoesNotReachTheRoutineThatReusedItsSlot) {
    test::TestRuntime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    RoutineHandle first = host->StartRoutine(host->Scaled(0.1f));
    rt.RunSeconds(0.5);
    ASSERT_FALSE(Routines::IsRunning(first));
    host->stage = 0;
    RoutineHandle second = host->StartRoutine(host->Forever());
    EXPECT_NE(first, second);
    EXPECT_FALSE(Routines::IsRunning(first));
    Routines::Stop(first);
    rt.Step(3);
    EXPECT_TRUE(Routines::IsRunning(second));
    // One from the run to the first wait inside StartRoutine, then one for each of the 3 steps,
    // counted from the reset to 0 above.
    EXPECT_EQ(host->stage, 4) << "the new routine ran on at its first step and each frame after";
    host->StopRoutine(second);
    EXPECT_EQ(Routines::Count(), 0u);
}
