/*
 * Checks the scoring and picking functions behind the computer's target choice as plain
 * arithmetic, without a world, ships or random numbers. Draws are passed in as arguments, so each
 * result can be worked out by hand. The cases centre on the edges: empty lists, zero distances,
 * lines without length and directions that cancel out.
 */
#include "game/turns/TargetingMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vec2;
using namespace game::targeting;

TEST(TargetingMath, BorderWeightRunsFromThreeOnTheBorderToOneAtInfluenceDistance) {
    struct Case {
        float distance, expected;
    };
    // The weight falls in a straight line from 1 + 2 = 3 at the border to 1 at distance 3, so
    // halfway, at 1.5, it is 2. Beyond that it stays at 1.
    for (Case c : {Case{0, 3}, Case{1.5f, 2}, Case{3, 1}, Case{3.01f, 1}, Case{100, 1}}) {
        EXPECT_FLOAT_EQ(BorderWeight(c.distance, 3, 2), c.expected) << "distance " << c.distance;
    }
    // No borders configured reads as the largest distance.
    EXPECT_FLOAT_EQ(BorderWeight(std::numeric_limits<float>::max(), 3, 2), 1);
    // A zero influence distance must not divide by zero.
    EXPECT_FLOAT_EQ(BorderWeight(0, 0, 2), 3);
}

TEST(TargetingMath, WeightedPickTakesTheFirstWhoseRunningSumReachesTheDraw) {
    // The running sums are 3 and 4, so a draw up to and including 3 takes index 0 and anything
    // above it takes index 1. An empty list gives -1, which is not a usable index.
    const std::vector<float> weights{3, 1};
    EXPECT_EQ(WeightedPick(weights, 0), 0);
    EXPECT_EQ(WeightedPick(weights, 3), 0);
    EXPECT_EQ(WeightedPick(weights, 3.001f), 1);
    EXPECT_EQ(WeightedPick(weights, 4), 1);
    EXPECT_EQ(WeightedPick(weights, 4.5f), 1);  // rounding past the sum: the last one
    EXPECT_EQ(WeightedPick({}, 0), -1);
}

TEST(TargetingMath, AlignmentScoreFavoursShipsOnTheLine) {
    const Vec2 a{0, 0}, b{10, 0};
    EXPECT_FLOAT_EQ(AlignmentScore({}, a, b), 1);
    EXPECT_FLOAT_EQ(AlignmentScore({{0, 0}, {5, 0}}, a, b), 1);
    EXPECT_FLOAT_EQ(AlignmentScore({{0, 0}, {5, 2}}, a, b), 0.5f);  // mean distance 1
    EXPECT_FLOAT_EQ(PerpendicularDistance({5, -3}, a, b), 3);
    EXPECT_FLOAT_EQ(PerpendicularDistance({3, 4}, a, a), 5);  // degenerate line
}

TEST(TargetingMath, FallbackScoreAndShortlist) {
    EXPECT_FLOAT_EQ(FallbackScore(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(FallbackScore(10, 3), 0.3f + 1.2f);
    struct Case {
        int count, k;
    };
    // These cases fit a third of the count, rounded up and held at 3: 4 gives 2, 7 gives 3, and 10
    // gives 3 instead of 4.
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{7, 3}, Case{10, 3}}) {
        EXPECT_EQ(FallbackShortlistSize(c.count), c.k) << c.count;
    }
}

TEST(TargetingMath, LateralDirectionBlendsBetweenRamAndOrigin) {
    const Vec2 u{1, 0}, c{0, 1};
    EXPECT_EQ(LateralDirection(u, c, 0), u);
    EXPECT_NEAR(LateralDirection(u, c, 1).y, 1, 1e-6);
    const Vec2 half = LateralDirection(u, c, 0.5f);
    EXPECT_NEAR(half.x, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(half.y, std::sqrt(0.5f), 1e-6);
    // Opposite directions cancel halfway: aim straight rather than return nothing.
    EXPECT_EQ(LateralDirection(u, -u, 0.5f), u);
}

}  // namespace
