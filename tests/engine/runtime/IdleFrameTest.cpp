// The real-time driver sleeps only on frames that are idle: nothing new drawn, no input, nothing
// animating. A frame is always a whole frame: the driver, not the frame, waits.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

TEST(IdleFrame, OnlyQuietFramesAreIdleAndEachFrameAdvancesTheClocks) {
    test::TestRuntime rt;
    Runtime& runtime = rt.runtime();
    EXPECT_TRUE(runtime.Frame(1.0 / 60).idle) << "headless with nothing going on";

    float x = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f);
    EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "a tween is running";
    for (int i = 0; i < 40; ++i) runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(runtime.Frame(1.0 / 60).idle) << "the tween is over";

    // A paused tween changes nothing until it plays again.
    TweenHandle held = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0.0f, 0.5f);
    held.Pause();
    EXPECT_TRUE(runtime.Frame(1.0 / 60).idle) << "the only tween is paused";
    held.Play();
    EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "the tween plays again";
    held.Kill();

    Input::Inject(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Space));
    EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "input came";
    EXPECT_TRUE(runtime.Frame(1.0 / 60).idle);

    // A loop that never shows anything (nothing draws it) keeps the window up only for a while.
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0.0f, 1.0f).SetLoops(-1);
    Input::Inject(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Space));
    EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "input came";
    for (int i = 0; i < Runtime::kQuietFrames; ++i) {
        EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "frame " << i << " of a loop";
    }
    EXPECT_TRUE(runtime.Frame(1.0 / 60).idle) << "the loop has shown nothing for long";
    Input::Inject(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Space));
    EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "input came";
    EXPECT_FALSE(runtime.Frame(1.0 / 60).idle) << "the loop runs again after input";
    Tweens::KillAll();

    // An idle driver's wait shows up as one long frame, which counts in full up to 0.1 s.
    const double before = Time::unscaledTime();
    runtime.Frame(Runtime::kIdleWaitSeconds);
    EXPECT_NEAR(Time::unscaledTime() - before, Runtime::kIdleWaitSeconds, 1e-6);
    runtime.Frame(5.0);
    EXPECT_NEAR(Time::unscaledTime() - before, 2 * Runtime::kIdleWaitSeconds, 1e-6);
}

TEST(IdleFrame, ASettledScreenWaitsLongerUntilSomethingHappens) {
    test::TestRuntime rt;
    Runtime& runtime = rt.runtime();
    for (int i = 0; i < Runtime::kQuietWakes; ++i) {
        const Runtime::FrameResult frame = runtime.Frame(Runtime::kIdleWaitSeconds);
        ASSERT_TRUE(frame.idle);
        ASSERT_EQ(frame.wait, Runtime::kIdleWaitSeconds) << "wake " << i << " is still early";
    }
    EXPECT_EQ(runtime.Frame(Runtime::kIdleWaitSeconds).wait, Runtime::kLongIdleWaitSeconds);
    // The longer wait counts in full, so clocks keep real time.
    const double before = Time::unscaledTime();
    runtime.Frame(5.0);
    EXPECT_NEAR(Time::unscaledTime() - before, Runtime::kLongIdleWaitSeconds, 1e-6);

    Input::Inject(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Space));
    const Runtime::FrameResult touched = runtime.Frame(1.0 / 60);
    EXPECT_FALSE(touched.idle) << "input came";
    EXPECT_EQ(touched.wait, 0);
    EXPECT_EQ(runtime.Frame(1.0 / 60).wait, Runtime::kIdleWaitSeconds) << "back to short waits";
}
