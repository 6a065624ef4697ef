// Frames that land inside a loop take a shorter road than loop ends, starts and completions; these
// check that both roads agree, frame by frame, and that callbacks and kills met on the way count.
#include <cmath>
#include <string>

#include "engine/tween/Sequence.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::LoopType;
using eng::Tweens;

using MidLoop = TweenTest;

namespace {

// Where a linear 0 -> 10 tween of 1 s per loop is `t` seconds in.
float Expected(LoopType type, double t) {
    // At a loop's exact end this already picks the next loop. For t = 1.25 the loop is 1 and p is
    // 0.25, which gives 2.5 for Restart, 7.5 for Yoyo and 12.5 for Incremental.
    const double loop = std::floor(t);
    const double p = t - loop;
    switch (type) {
        case LoopType::Restart:
            return static_cast<float>(10 * p);
        case LoopType::Yoyo:
            // Odd loops run backwards.
            return static_cast<float>(static_cast<int>(loop) % 2 ? 10 * (1 - p) : 10 * p);
        case LoopType::Incremental:
            return static_cast<float>(10 * (loop + p));
    }
    return 0;
}

}  // namespace

TEST_F(MidLoop, EveryFrameMatchesTheLoopItIsIn) {
    struct Case {
        LoopType type;
        int loops;  // -1: endless
        float dt;   // 0.25 lands exactly on every loop end, 0.1 and 0.3 between them
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f},    {LoopType::Restart, -1, 0.1f},
        {LoopType::Yoyo, 4, 0.25f},       {LoopType::Yoyo, -1, 0.3f},
        {LoopType::Incremental, 3, 0.1f}, {LoopType::Incremental, -1, 0.25f},
    };
    for (const Case& c : cases) {
        Tweens::Reset();
        Value x;
        int steps = 0, updates = 0, completes = 0;
        auto h = LinearTo(x, 10.0f, 1.0f)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; });
        const std::string name =
            std::string(eng::LoopTypeName(c.type)) + " x" + std::to_string(c.loops);
        // Rounded because 0.1f is slightly more than 0.1: 5.0 / 0.1f is just under 50, and plain
        // truncation would drop a frame. A step of 0.3 gives 17 frames.
        const int frames = static_cast<int>(std::lround(5.0 / c.dt));
        double t = 0;
        for (int i = 1; i <= frames; ++i) {
            Frame(c.dt);
            // Adds up the same float steps in double, so t follows the tween's own time, including
            // the error in 0.1f.
            t += static_cast<double>(c.dt);
            // Exactly one update per frame, whether it lands inside a loop, on a loop end or on
            // the completion.
            EXPECT_EQ(updates, i) << name;
            // Once finished the tween rests at its end, while Expected would already wrap into a
            // further loop (Restart at t = 3 gives 0, not 10), so the last frame is checked here
            // and the loop left. The small slack absorbs rounding in the sum.
            if (c.loops > 0 && t >= c.loops - 1e-9) {
                EXPECT_EQ(completes, 1) << name;
                EXPECT_EQ(steps, c.loops) << name;
                EXPECT_FALSE(h.IsActive()) << name;
                break;
            }
            // On a loop end in mid-run this demands the start of the next loop: Restart at t = 1
            // must read 0.
            EXPECT_NEAR(x.v, Expected(c.type, t), 1e-3f) << name << " at " << t;
            EXPECT_EQ(steps, static_cast<int>(std::floor(t))) << name << " at " << t;
            EXPECT_EQ(h.CompletedLoops(), steps) << name;
        }
        if (c.loops < 0) {
            EXPECT_TRUE(h.IsActive()) << name;
        }
    }
}

TEST_F(MidLoop, WhatCallbacksDoMidLoopHolds) {
    // Ways for a tween to end while inside a loop. Each acts on the third frame, after two
    // ordinary ones have put the tween well into its loop.
    enum class Act { KillInUpdate, CompleteInUpdate, KillInSetter, LinkDies };
    for (Act act : {Act::KillInUpdate, Act::CompleteInUpdate, Act::KillInSetter, Act::LinkDies}) {
        Tweens::Reset();
        float v = 0;
        int writes = 0, updates = 0, kills = 0, completes = 0;
        bool alive = true;
        eng::TweenHandle h;
        // Moves 10 in 2 s, so 1.25 per frame: the third write is 3.75.
        h = Tweens::To([&] { return v; },
                       [&](float x) {
                           v = x;
                           ++writes;
                           // Kills the tween in the middle of its own move, after the value is
                           // written but before OnUpdate would run.
                           if (act == Act::KillInSetter && writes == 3) h.Kill();
                       },
                       10.0f, 2.0f)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1)
                .SetLink([&] { return alive; })
                .OnUpdate([&] {
                    ++updates;
                    // Act once only; the other updates just count.
                    if (updates != 3) return;
                    if (act == Act::KillInUpdate) h.Kill();
                    if (act == Act::CompleteInUpdate) h.Complete();
                })
                .OnKill([&] { ++kills; })
                .OnComplete([&] { ++completes; });
        Frames(2, 0.25f);
        // The owner goes between two frames, so the third must notice it before writing.
        if (act == Act::LinkDies) alive = false;
        // More frames than needed, so that a tween which failed to stop would show in the value
        // and the counts.
        Frames(4, 0.25f);
        const int id = static_cast<int>(act);
        switch (act) {
            case Act::KillInUpdate:
                // The third move stands, and the kill adds nothing after it.
                EXPECT_FLOAT_EQ(v, 3.75f) << id;
                EXPECT_EQ(updates, 3) << id;
                EXPECT_EQ(kills, 1) << id;
                break;
            case Act::CompleteInUpdate:
                // An endless tween has no last loop, so completing it means the end of the current
                // one.
                EXPECT_EQ(v, 10.0f) << id << ": the loop it was in, finished";
                EXPECT_EQ(completes, 1) << id;
                EXPECT_EQ(kills, 1) << id;
                break;
            case Act::KillInSetter:
                EXPECT_FLOAT_EQ(v, 3.75f) << id;
                EXPECT_EQ(updates, 2) << id << ": no update once killed by its own move";
                EXPECT_EQ(kills, 1) << id;
                break;
            case Act::LinkDies:
                EXPECT_FLOAT_EQ(v, 2.5f) << id << ": nothing written once its object is gone";
                EXPECT_EQ(writes, 2) << id;
                EXPECT_EQ(kills, 0) << id << ": a link's death is silent";
                break;
        }
        EXPECT_FALSE(h.IsActive()) << id;
    }
}

TEST_F(MidLoop, CallbacksSetWhileRunningFireWhenDue) {
    Value x;
    auto h = LinearTo(x, 10.0f, 1.0f).SetLoops(3);
    // The callbacks are added only after the tween has settled into its loop, so anything decided
    // at the start about which callbacks exist has to be brought up to date.
    Frames(2, 0.25f);  // running, inside its first loop
    int steps = 0, completes = 0, updates = 0;
    h.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; }).OnUpdate([&] {
        ++updates;
    });
    Frame(0.25f);
    EXPECT_EQ(updates, 1);
    // 0.75 s is still inside the first loop, so no step is due yet.
    EXPECT_EQ(steps, 0);
    Frame(0.25f);  // the first loop's end
    EXPECT_EQ(steps, 1);
    // Ends exactly at 3 s, so the last step and the completion come on the same frame.
    Frames(8, 0.25f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x.v, 10.0f);
}

TEST_F(MidLoop, PausedMidLoopHoldsAndGoesOnFromThere) {
    Value x;
    auto h = LinearTo(x, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frames(5, 0.25f);  // 1.25 s: on the way back
    EXPECT_FLOAT_EQ(x.v, 7.5f);
    h.Pause();
    // Time spent paused must not be caught up later.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(x.v, 7.5f);
    h.Play();
    Frame(0.25f);
    // 1.5 s of played time, half way back; counting the pause would make it 2.25 s and give 2.5.
    EXPECT_FLOAT_EQ(x.v, 5.0f);
}

TEST_F(MidLoop, ABackAndForthSequenceMovesItsTweensBothWays) {
    Value a, b;
    Tweens::NewSequence()
        .Append(LinearTo(a, 10.0f, 1.0f))
        .Join(LinearTo(b, 20.0f, 2.0f))
        .SetLoops(-1, LoopType::Yoyo);
    // One pass of the sequence takes 2 s, or four frames. a is done after 1 s and waits at 10
    // until the way back reaches its part again at 3 s, while b moves all the time. Both are back
    // at 0 after 4 s, and the ninth frame starts forward again.
    const float expectA[] = {5, 10, 10, 10, 10, 10, 5, 0, 5};
    const float expectB[] = {5, 10, 15, 20, 15, 10, 5, 0, 5};
    for (int i = 0; i < 9; ++i) {
        Frame(0.5f);
        EXPECT_FLOAT_EQ(a.v, expectA[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(b.v, expectB[i]) << "frame " << i;
    }
}
