/*
 * Steps punch tweens through small fixed frames and checks the path they trace: out from the start
 * value, back towards or across it, and home to exactly where they began. The scalar test records
 * extremes and side changes at 240 frames a second, the vector test checks which value counts as
 * the start, and the last test calls the shape and swing functions directly.
 */
#include <algorithm>

#include "engine/tween/PunchTween.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Tweens;
using eng::Vec3;

using Punch = TweenTest;

namespace {

struct PunchCase {
    float duration;
    int vibrato;
    float elasticity;
};

struct Trace {
    float min = 0, max = 0;
    int signChanges = 0;
};

}  // namespace

TEST_F(Punch, OscillatesAroundTheStartAndEndsExactlyThere) {
    const PunchCase cases[] = {{1.0f, 10, 1.0f}, {0.5f, 10, 1.0f}, {0.35f, 8, 0.9f},
                               {0.4f, 5, 1.0f},  {1.0f, 10, 0.0f}, {0.3f, 1, 0.5f}};
    for (const PunchCase& c : cases) {
        Tweens::Reset();
        Value x{3.0f};
        Tweens::Punch(x.Get(), x.Set(), 2.0f, c.duration, c.vibrato, c.elasticity);
        // The extremes begin at the start value. With a min of 0 the checks below would pass or
        // fail whatever the punch did.
        Trace tr{3, 3, 0};
        float last = 0;
        // Two spare frames absorb rounding in the summed 1/240 steps, so the exact check sees a
        // finished punch: 0.5 s gives 120 + 2 = 122.
        const int frames = static_cast<int>(std::ceil(c.duration * 240)) + 2;
        for (int i = 0; i < frames; ++i) {
            Frame(1.0f / 240);
            tr.min = std::min(tr.min, x.v);
            tr.max = std::max(tr.max, x.v);
            const float offset = x.v - 3.0f;
            // Negative only when this offset lies across the start from the last non-zero one.
            // Frames exactly on the start leave last alone, so a crossing through zero still
            // counts.
            if (offset * last < 0) ++tr.signChanges;
            if (offset != 0) last = offset;
        }
        const std::string name = std::to_string(c.duration) + "s vibrato " +
                                 std::to_string(c.vibrato) + " elasticity " +
                                 std::to_string(c.elasticity);
        EXPECT_EQ(x.v, 3.0f) << name;
        EXPECT_LE(tr.max, 5.0f) << name;
        EXPECT_GT(tr.max, 4.0f) << name << ": the first swing goes most of the way";
        const int swings = eng::PunchSwings(c.duration, c.vibrato);
        if (c.elasticity == 0) {
            EXPECT_GE(tr.min, 3.0f) << name << ": never past the start";
            EXPECT_EQ(tr.signChanges, 0) << name;
        } else {
            EXPECT_LT(tr.min, 3.0f - 0.1f * c.elasticity) << name;
            // Swings alternate sides, so 10 swings cross the start 9 times.
            EXPECT_EQ(tr.signChanges, swings - 1) << name;
        }
    }
}

TEST_F(Punch, VectorPunchReturnsToTheVectorItStartedFrom) {
    Vec3 s{1, 2, 3};
    Vec3 peak{};
    Tweens::Punch([&] { return s; }, [&](Vec3 v) { s = v; }, Vec3{0.35f, 0.35f, 0.35f}, 0.4f, 5,
                  1.0f);
    s = Vec3{2, 2, 2};  // moved before the punch starts: it punches around this
    for (int i = 0; i < 30; ++i) {
        Frame(1.0f / 60);
        if (s.x > peak.x) peak = s;
    }
    EXPECT_EQ(s, (Vec3{2, 2, 2}));
    EXPECT_GT(peak.x, 2.2f);
    EXPECT_FLOAT_EQ(peak.x, peak.z);
}

TEST_F(Punch, ShapeIsZeroAtBothEnds) {
    EXPECT_EQ(eng::PunchShape(0.0f, 4, 1.0f), 0.0f);
    EXPECT_EQ(eng::PunchShape(1.0f, 4, 1.0f), 0.0f);
    EXPECT_GT(eng::PunchShape(0.05f, 4, 1.0f), 0.0f);
    EXPECT_EQ(eng::PunchSwings(0.0f, 10), 2);
    EXPECT_EQ(eng::PunchSwings(1.0f, 10), 10);
}
