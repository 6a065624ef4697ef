/*
 * Runs tweens through several loops and checks the value, the step count and the completion for
 * each loop type. Frames are mostly 0.25 s, which floats hold exactly, so loop ends fall on known
 * frames. Further tests cover one frame that spans several loops and tweens that loop without end.
 */
#include "tests/engine/tween/TweenFixture.h"

using eng::LoopType;
using eng::Tweens;

using Loops = TweenTest;

namespace {

struct LoopCase {
    LoopType type;
    int loops;
    float at1_25;  // value 1.25 s into a 1 s tween of 0 -> 10
    // Yoyo ends where it began after an even number of loops; Incremental adds the range each
    // time, so 3 loops end at 30.
    float end;
};

}  // namespace

TEST_F(Loops, EndStatesAndValuesPerLoopType) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2.5f, 10.0f},
        {LoopType::Yoyo, 2, 7.5f, 0.0f},  // back where it began
        {LoopType::Yoyo, 3, 7.5f, 10.0f},
        {LoopType::Incremental, 3, 12.5f, 30.0f},
    };
    for (const LoopCase& c : cases) {
        Tweens::Reset();
        Value x;
        int steps = 0, completes = 0;
        auto h = LinearTo(x, 10.0f, 1.0f)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
        const std::string name(eng::LoopTypeName(c.type));
        // Duration covers all the loops, not one.
        EXPECT_FLOAT_EQ(h.Duration(), static_cast<float>(c.loops)) << name;
        Frames(5, 0.25f);
        EXPECT_FLOAT_EQ(x.v, c.at1_25) << name;
        EXPECT_EQ(steps, 1) << name;
        // Runs past the end, to show that steps and completion are not reported again.
        Frames(4 * c.loops, 0.25f);
        EXPECT_EQ(x.v, c.end) << name << " x" << c.loops;
        EXPECT_EQ(steps, c.loops) << name;
        EXPECT_EQ(completes, 1) << name;
        EXPECT_EQ(h.CompletedLoops(), c.loops) << name;
        EXPECT_FALSE(h.IsActive()) << name;
    }
}

TEST_F(Loops, ALongFrameFinishesEveryLoopItPasses) {
    Value x;
    int steps = 0, completes = 0;
    LinearTo(x, 1.0f, 0.1f)
        .SetLoops(4, LoopType::Incremental)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 0.25 s holds two whole loops of 0.1 s and half of the third, so 1 + 1 + 0.5 = 2.5.
    Frame(0.25f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(x.v, 2.5f, 1e-4f);
    // Far more than the 0.15 s left; the surplus must not start a fifth loop.
    Frame(1.0f);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x.v, 4.0f);
}

TEST_F(Loops, EndlessLoopsRunUntilKilled) {
    Value x;
    int steps = 0, completes = 0;
    auto h = LinearTo(x, 1.0f, 0.5f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
    EXPECT_TRUE(std::isinf(h.Duration()));
    Frames(41, 0.25f);  // 10.25 s: 20 loops done, the 21st (forward) half way
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(steps, 20);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    Frame(0.125f);
    // 10.375 s is 0.375 s into a 0.5 s loop, three quarters of the way.
    EXPECT_FLOAT_EQ(x.v, 0.75f);
    EXPECT_EQ(completes, 0);

    // Completing an endless tween finishes the loop it is in.
    h.Complete();
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Loops, EndlessRestartKeepsRepeatingTheSameRange) {
    Value x;
    LinearTo(x, 8.0f, 1.0f).SetLoops(-1);
    // 100.25 s, a quarter into a loop: 8 * 0.25 = 2, with no drift from the hundred loops before.
    Frames(4 * 100 + 1, 0.25f);
    EXPECT_FLOAT_EQ(x.v, 2.0f);
    EXPECT_EQ(Tweens::Count(), 1);
}
