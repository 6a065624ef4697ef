#include "game/turns/HitStopManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::Time;

class HitStopTest : public ::testing::Test {
  protected:
    test::TestRuntime rt;
    game::HitStopManager* hitStop = nullptr;

    void SetUp() override {
        hitStop = eng::GameObject::Create("HitStop")->AddComponent<game::HitStopManager>();
        rt.Step(30);  // past the first cooldown window
    }

    // Real seconds the time scale spends at `scale` from now until the hit stop ends.
    struct Trace {
        double frozen = 0, slow = 0, total = 0;
    };
    static void ExpectWithinAFrame(double measured, double expected, int frames = 1) {
        EXPECT_GE(measured, expected - 1e-6);
        EXPECT_LE(measured, expected + frames / 60.0 + 1e-6);
    }

    Trace RunToEnd() {
        Trace trace;
        const double start = Time::unscaledTime();
        while (hitStop->IsRunning() && Time::unscaledTime() - start < 2) {
            const float scale = Time::timeScale();
            rt.Step();
            if (scale == 0) trace.frozen += Time::unscaledDeltaTime();
            if (scale == hitStop->slowmoScale) trace.slow += Time::unscaledDeltaTime();
        }
        trace.total = Time::unscaledTime() - start;
        return trace;
    }
};

TEST_F(HitStopTest, FullIntensityFreezesThenSlowsThenReturnsToExactlyOne) {
    hitStop->Request(2.0f);  // clamped to 1
    ASSERT_TRUE(hitStop->IsRunning());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const Trace trace = RunToEnd();
    // Waits end on frame boundaries, so each stage may run up to a frame long; the ramp's first
    // frame still runs at the slow-motion scale.
    ExpectWithinAFrame(trace.frozen, 0.04);
    ExpectWithinAFrame(trace.slow, 0.1, 2);
    ExpectWithinAFrame(trace.total, 0.04 + 0.1 + 0.05, 3);
    EXPECT_FALSE(hitStop->IsRunning());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HitStopTest, RequestsDuringAHitStopOrItsCooldownAreDropped) {
    hitStop->Request(1.0f);
    rt.RunSeconds(0.1);
    ASSERT_TRUE(hitStop->IsRunning());
    hitStop->Request(1.0f);  // running: ignored, not queued
    RunToEnd();
    // Finished at ~0.2 s after the first start, but the cooldown (0.3 s) still holds.
    hitStop->Request(1.0f);
    EXPECT_FALSE(hitStop->IsRunning());
    rt.RunSeconds(0.15);
    hitStop->Request(1.0f);
    EXPECT_TRUE(hitStop->IsRunning());
}

TEST_F(HitStopTest, ZeroIntensityStillSlowsBriefly) {
    hitStop->Request(-1.0f);
    const Trace trace = RunToEnd();
    EXPECT_EQ(trace.frozen, 0.0);
    ExpectWithinAFrame(trace.slow, 0.02, 2);
}

TEST_F(HitStopTest, DisablingMidwayRestoresNormalTime) {
    hitStop->Request(1.0f);
    rt.Step();
    hitStop->gameObject().SetActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hitStop->IsRunning());
}

}  // namespace
