/*
 * Checks the easing curves as plain functions from progress to eased value, without running a
 * tween. A table pins single points, and loops over all curves check the exact ends and the
 * handling of progress outside 0 to 1. Dense sampling then checks the shape between the ends: how
 * far the back and elastic curves overshoot, and that the steady ones don't turn back. The last
 * test covers turning names into curves and loop types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

using eng::Ease;
using eng::Evaluate;

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
};

// Known values of the standard curves (Penner's equations, back overshoot 1.70158).
const Point kPoints[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
    {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.5f, 0.5f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    {Ease::InOutBounce, 0.5f, 0.5f},
    {Ease::InOutElastic, 0.5f, 0.5f},
};

}  // namespace

TEST(Ease, KnownPoints) {
    for (const Point& p : kPoints) {
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << eng::EaseName(p.ease) << " at " << p.t;
    }
}

// Compared with EXPECT_EQ, not a tolerance, so that a finished tween rests exactly on its end
// value. Curves built from powers, sines or overshoot terms can miss 0 or 1 by a rounding error if
// evaluated plainly at the ends.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        // Relies on the curves being numbered from 0 to kEaseCount - 1 without gaps.
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << eng::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << eng::EaseName(e);
        // Out of range and NaN progress are clamped rather than extrapolated.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << eng::EaseName(e);
        EXPECT_EQ(Evaluate(e, 3.0f), 1.0f) << eng::EaseName(e);
        // Every ordered comparison with NaN is false, so a clamp has to be written with that in
        // mind to end up at 0.
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, BackOvershootIsTheStandardTenPercent) {
    // The starting values are the curves' own ends, so only real overshoot can move them; inOutMax
    // starts at 1 for that reason.
    float outMax = 0, inMin = 0, inOutMin = 0, inOutMax = 1;
    for (int i = 1; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        outMax = std::max(outMax, Evaluate(Ease::OutBack, t));
        inMin = std::min(inMin, Evaluate(Ease::InBack, t));
        inOutMin = std::min(inOutMin, Evaluate(Ease::InOutBack, t));
        inOutMax = std::max(inOutMax, Evaluate(Ease::InOutBack, t));
    }
    // InBack is lowest near t = 0.42, where it reaches about -0.1, and OutBack mirrors it at about
    // 1.1. The sampling step of 0.001 comes close enough to the peak for this tolerance.
    EXPECT_NEAR(outMax, 1.1f, 1e-3f);
    EXPECT_NEAR(inMin, -0.1f, 1e-3f);
    EXPECT_NEAR(inOutMin, -0.1f, 2e-3f);
    EXPECT_NEAR(inOutMax, 1.1f, 2e-3f);
}

TEST(Ease, ElasticCurvesLeaveTheRangeAndMonotoneOnesDoNot) {
    float outElasticMax = 0, inElasticMin = 0;
    for (int i = 1; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        outElasticMax = std::max(outElasticMax, Evaluate(Ease::OutElastic, t));
        inElasticMin = std::min(inElasticMin, Evaluate(Ease::InElastic, t));
    }
    // Only a lower bound for the swing: more than 20 percent past each end.
    EXPECT_GT(outElasticMax, 1.2f);
    EXPECT_LT(inElasticMin, -0.2f);

    const Ease monotone[] = {Ease::Linear,   Ease::InSine,  Ease::OutSine,  Ease::InOutSine,
                             Ease::InQuad,   Ease::OutQuad, Ease::OutCubic, Ease::InOutQuart,
                             Ease::OutQuint, Ease::InExpo,  Ease::OutCirc};
    for (Ease e : monotone) {
        // Starting from 0 also makes the first sample fail if it is negative.
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(e, static_cast<float>(i) / 100.0f);
            // ASSERT stops at the first step backwards instead of reporting each later sample.
            ASSERT_GE(v, last) << eng::EaseName(e);
            ASSERT_LE(v, 1.0f) << eng::EaseName(e);
            last = v;
        }
    }
}

TEST(Ease, ParsesNamesFromContent) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // Every name that EaseName gives must parse back to the same curve.
        EXPECT_EQ(eng::ParseEase(eng::EaseName(e)), e);
    }
    // Case, spaces and dashes don't matter.
    EXPECT_EQ(eng::ParseEase("outback"), Ease::OutBack);
    EXPECT_EQ(eng::ParseEase("In Out Sine"), Ease::InOutSine);
    EXPECT_EQ(eng::ParseEase("out-quad"), Ease::OutQuad);
    // Starts with "OutBack", but the whole name has to match, not just a prefix.
    EXPECT_EQ(eng::ParseEase("OutBackwards"), std::nullopt);
    EXPECT_EQ(eng::ParseEase(""), std::nullopt);

    EXPECT_EQ(eng::ParseLoopType("Yoyo"), eng::LoopType::Yoyo);
    // An alias, unlike the names around it.
    EXPECT_EQ(eng::ParseLoopType("back-and-forth"), eng::LoopType::Yoyo);
    EXPECT_EQ(eng::ParseLoopType("incremental"), eng::LoopType::Incremental);
    EXPECT_EQ(eng::ParseLoopType("Restart"), eng::LoopType::Restart);
    EXPECT_EQ(eng::ParseLoopType("sideways"), std::nullopt);
}
