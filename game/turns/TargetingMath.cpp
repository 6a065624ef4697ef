/*
 * Turns distances and directions between a ship, the borders, its targets and the world origin
 * into weights, scores and a launch direction. The functions keep no state and depend on their
 * arguments alone. Empty lists, a line without length and opposite directions that cancel out have
 * their own results instead of a division by zero.
 */
#include "game/turns/TargetingMath.h"

#include <algorithm>
#include <cmath>

namespace game::targeting {

float BorderWeight(float borderDistance, float influenceDistance, float proximityWeight) {
    if (borderDistance > influenceDistance) return 1.0f;
    // A zero influence distance only weighs ships that sit on a border.
    const float closeness =
        influenceDistance > 0 ? 1.0f - borderDistance / influenceDistance : 1.0f;
    // Continuous at the edge: at borderDistance 8 of 8 closeness is 0. At 2 of 8 with
    // proximityWeight 0.5 it is 0.75, giving 1.375.
    return 1.0f + closeness * proximityWeight;
}

float FallbackScore(float distance, float borderWeight) {
    return 0.6f / (1.0f + 0.1f * distance) + 0.4f * borderWeight;
}

int WeightedPick(const std::vector<float>& weights, float r) {
    if (weights.empty()) return -1;
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights 1 and 3 and r = 2.5 the sums are 1 and 4, so index 1 is picked.
        running += weights[i];
        if (running >= r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

float PerpendicularDistance(eng::Vec2 point, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 line = b - a;
    const float length = line.Magnitude();
    if (length < 1e-6f) return eng::Vec2::Distance(point, a);
    const eng::Vec2 offset = point - a;
    // The cross product is the parallelogram's area; dividing by its base leaves the height.
    return std::fabs(line.x * offset.y - line.y * offset.x) / length;
}

float AlignmentScore(const std::vector<eng::Vec2>& points, eng::Vec2 a, eng::Vec2 b) {
    if (points.empty()) return 1.0f;
    float sum = 0;
    for (eng::Vec2 p : points) sum += PerpendicularDistance(p, a, b);
    return 1.0f / (1.0f + sum / static_cast<float>(points.size()));
}

eng::Vec2 LateralDirection(eng::Vec2 toTarget, eng::Vec2 toOrigin, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const eng::Vec2 blended = (toTarget + (toOrigin - toTarget) * t).Normalized();
    // Halfway between opposite directions there is none; go straight at the target instead.
    return blended == eng::Vec2{} ? toTarget.Normalized() : blended;
}

int FallbackShortlistSize(int count) {
    // Four candidates give ceil(1.2) = 2; zero still gives 1.
    return std::max(1, static_cast<int>(std::ceil(0.3 * count)));
}

}  // namespace game::targeting
