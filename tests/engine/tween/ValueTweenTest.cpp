/*
 * Tweens floats, vectors and colours through getter and setter lambdas and checks the values after
 * each step. A tween normally reads its start on the first tick past its delay, writes through the
 * setter on each tick while it plays, and finishes by writing the exact end value, then calling
 * OnComplete, then OnKill. Handles stay usable after that and simply do nothing. The lambdas
 * capture locals by reference, so tweens may be ticked only while those locals live; the fixture
 * resets them around each test.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using eng::Color;
using eng::Ease;
using eng::Time;
using eng::Tweens;
using eng::UpdateMode;
using eng::Vec2;
using eng::Vec3;

using ValueTween = TweenTest;

TEST_F(ValueTween, FloatMovesWithTimeAndLandsExactlyOnTheEnd) {
    Value x;
    std::vector<std::string> calls;
    auto h = LinearTo(x, 10.0f, 1.0f)
                 .OnStart([&] { calls.push_back("start"); })
                 .OnComplete([&] { calls.push_back("complete at " + std::to_string(x.v)); })
                 .OnKill([&] { calls.push_back("kill"); });
    EXPECT_EQ(x.writes, 0) << "nothing moves before the first tick";
    const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f};
    for (float e : expected) {
        Frame(0.25f);
        EXPECT_FLOAT_EQ(x.v, e);
    }
    EXPECT_EQ(x.v, 10.0f);
    // OnComplete already sees 10, so the final write comes before it, and OnKill comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete at 10.000000", "kill"}));
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    Frame(0.25f);
    EXPECT_EQ(x.writes, 4) << "a finished tween writes no more";
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(ValueTween, UnevenFramesStillEndExactly) {
    // 0.35 s at 60 fps: the last frame overshoots the end; the value must not.
    Value x{0.1f};
    Tweens::To(x.Get(), x.Set(), 0.7f, 0.35f).SetEase(Ease::OutBack);
    // 30 frames are 0.5 s. OutBack passes its end value on the way and comes back, so going beyond
    // 0.7 in between is normal; only the finish has to be exact.
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(x.v, 0.7f);
}

TEST_F(ValueTween, DelayHoldsTheStartAndTheStartIsReadAfterTheDelay) {
    Value x{1.0f};
    bool started = false;
    LinearTo(x, 3.0f, 1.0f).SetDelay(0.5f).OnStart([&] { started = true; });
    Frame(0.25f);
    EXPECT_EQ(x.writes, 0);
    EXPECT_FALSE(started);
    x.v = 2.0f;   // changed during the delay: the tween starts from here
    Frame(0.5f);  // the delay ends a quarter second into this frame
    EXPECT_TRUE(started);
    // 0.75 s have passed, 0.25 s of them after the delay: 2 + 0.25 * (3 - 2) = 2.25. A start read
    // at creation would give 1.5.
    EXPECT_FLOAT_EQ(x.v, 2.25f);
    Frame(0.75f);
    EXPECT_EQ(x.v, 3.0f);
}

TEST_F(ValueTween, TimeLeftOverFromTheDelayCountsTowardsTheTween) {
    Value x;
    LinearTo(x, 1.0f, 1.0f).SetDelay(0.25f);
    Frame(0.75f);
    // 0.75 - 0.25 leaves 0.5 s of the tween. Dropping the remainder of the frame would leave x at
    // 0.
    EXPECT_FLOAT_EQ(x.v, 0.5f);
}

TEST_F(ValueTween, DefaultEaseIsOutQuad) {
    Value x;
    auto h = Tweens::To(x.Get(), x.Set(), 10.0f, 1.0f);
    Frame(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_FLOAT_EQ(x.v, 7.5f);
    // Applies to the tween created after it: y reaches 2.5 at a quarter of the time, where OutQuad
    // would give 4.375.
    Tweens::SetDefaultEase(Ease::Linear);
    Value y;
    Tweens::To(y.Get(), y.Set(), 10.0f, 1.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(y.v, 2.5f);
}

TEST_F(ValueTween, ZeroDurationCompletesOnTheNextTickWithTheEndValue) {
    Value x;
    int completes = 0;
    LinearTo(x, 4.0f, 0.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(x.v, 0.0f);
    Time::setTimeScale(0);  // even a stopped clock lets a zero-length tween finish
    Frame(1.0f / 60);
    EXPECT_EQ(x.v, 4.0f);
    EXPECT_EQ(completes, 1);
    Frame(1.0f / 60);
    EXPECT_EQ(completes, 1);
}

TEST_F(ValueTween, RelativeFromAndFromTo) {
    Value rel{2.0f};
    // Relative makes 5 an offset from the start, so the tween runs from 2 to 7 and is at 4.5 half
    // way.
    LinearTo(rel, 5.0f, 1.0f).SetRelative();

    Value from{10.0f};
    // From runs backwards in meaning: 4 is the start, and the 10 the value held becomes the end.
    Tweens::From(from.Get(), from.Set(), 4.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(from.v, 4.0f) << "From sets the start value at once";

    Value fixed{100.0f};
    // With both ends given there is no getter, so the 100 plays no part: half way is 2.
    Tweens::FromTo(fixed.Set(), 1.0f, 3.0f, 1.0f).SetEase(Ease::Linear);

    Frame(0.5f);
    EXPECT_FLOAT_EQ(rel.v, 4.5f);
    EXPECT_FLOAT_EQ(from.v, 7.0f);
    EXPECT_FLOAT_EQ(fixed.v, 2.0f);
    Frame(0.5f);
    EXPECT_EQ(rel.v, 7.0f);
    EXPECT_EQ(from.v, 10.0f);
    EXPECT_EQ(fixed.v, 3.0f);
}

TEST_F(ValueTween, VectorsAndColoursTweenPerComponent) {
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c{1, 0, 0, 1};
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, -2}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, -1}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 1, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    // Each component covers a quarter of its own distance, falling ones too: v3.z goes from 1
    // towards -1 and is at 1 - 0.25 * 2 = 0.5.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(v2.x, 1.0f);
    EXPECT_FLOAT_EQ(v2.y, -0.5f);
    EXPECT_FLOAT_EQ(v3.x, 1.5f);
    EXPECT_FLOAT_EQ(v3.y, 2.0f);
    EXPECT_FLOAT_EQ(v3.z, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    Frame(0.75f);
    EXPECT_EQ(v2, (Vec2{4, -2}));
    EXPECT_EQ(v3, (Vec3{3, 5, -1}));
    EXPECT_EQ(c, (Color{0, 1, 0, 0}));
}

TEST_F(ValueTween, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    Value scaled, unscaled;
    bool scaledCall = false, realCall = false;
    LinearTo(scaled, 1.0f, 1.0f);
    LinearTo(unscaled, 1.0f, 1.0f).SetUpdate(UpdateMode::Unscaled);
    Tweens::DelayedCall(0.5f, [&] { scaledCall = true; });
    Tweens::DelayedCall(
        0.5f, [&] { realCall = true; }, UpdateMode::Unscaled);

    Time::setTimeScale(0);
    Frames(4, 0.25f);
    EXPECT_EQ(scaled.v, 0.0f) << "a scaled tween stalls at time scale 0";
    EXPECT_EQ(unscaled.v, 1.0f);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(realCall);

    Time::setTimeScale(4);
    // 0.125 s at scale 4 is 0.5 s of scaled time, which brings the tween half way and just reaches
    // the scaled call's delay.
    Frame(0.125f);
    EXPECT_FLOAT_EQ(scaled.v, 0.5f) << "four times faster";
    EXPECT_TRUE(scaledCall);
}

TEST_F(ValueTween, DelayedCallFiresOnceAndCanBeCancelled) {
    int fired = 0, cancelled = 0;
    Tweens::DelayedCall(0.5f, [&] { ++fired; });
    auto cancel = Tweens::DelayedCall(0.5f, [&] { ++cancelled; });
    Tweens::DelayedCall(0.0f, [&] { ++fired; });
    Frame(0.25f);
    EXPECT_EQ(fired, 1) << "zero delay: the next tick";
    // Cancelled at 0.25, before its time. The further second of frames also shows that the other
    // calls do not repeat.
    cancel.Kill();
    Frames(4, 0.25f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(ValueTween, PauseAndPlay) {
    Value x;
    auto h = LinearTo(x, 1.0f, 1.0f);
    Frame(0.25f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // A full second passes while paused. None of it counts: after one more frame Elapsed is 0.25 +
    // 0.25 = 0.5.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(x.v, 0.25f);
    h.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(h.ElapsedPercentage(), 0.5f);
}

TEST_F(ValueTween, CompleteJumpsToTheEndAndFiresCallbacksOnce) {
    Value x;
    int completes = 0, kills = 0;
    auto h = LinearTo(x, 8.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    // Skips the 5 s delay as well as the tween, and calls back at once without waiting for a tick.
    h.Complete();
    EXPECT_EQ(x.v, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // The handle now refers to a finished tween, so completing, killing or ticking again must not
    // fire the callbacks a second time.
    h.Complete();
    h.Kill(true);
    Frame(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(ValueTween, TweensCreatedInACallbackStartOnTheNextTick) {
    Value a, b;
    // The second tween is created while the tick is still going through the tweens. It must sit
    // that tick out, so b has no writes yet and one frame later is at 0.25, not further.
    LinearTo(a, 1.0f, 0.25f).OnComplete([&] { LinearTo(b, 1.0f, 1.0f); });
    Frame(0.25f);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(Tweens::Count(), 1);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.25f);
}

TEST_F(ValueTween, ACallbackMayReplaceItselfWhileRunning) {
    Value x;
    std::vector<int> calls;
    auto h = LinearTo(x, 1.0f, 1.0f);
    // The lambda keeps its own copy of the handle and replaces itself in the middle of its call.
    // The running function must stay alive until it returns, and the new one takes over from the
    // next tick, hence 1, 2, 2.
    h.OnUpdate([&calls, h]() mutable {
        calls.push_back(1);
        h.OnUpdate([&calls] { calls.push_back(2); });
    });
    Frames(3, 0.25f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(ValueTween, EmptyHandlesAreHarmless) {
    eng::TweenHandle h;
    // A default handle refers to no tween. Setters still return a handle, so a chain of calls runs
    // through without effect.
    h.SetEase(Ease::OutBack).SetDelay(1).OnComplete([] {}).Kill();
    h.Complete();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.Elapsed(), 0.0f);
}
