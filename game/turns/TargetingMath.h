#pragma once
// The arithmetic of the computer's target choice, free of scene lookups so it can be checked alone.
#include <vector>

#include "engine/core/Math.h"

namespace game::targeting {

// 1 far from the borders, up to 1 + proximityWeight on a border (distance 0).
float BorderWeight(float borderDistance, float influenceDistance, float proximityWeight);

// Fallback ranking: nearer and closer to a border scores higher.
float FallbackScore(float distance, float borderWeight);

// Index picked by a weighted draw: the first whose running sum of weights reaches `r`, which is
// drawn in [0, sum]; the last index if rounding leaves none. -1 for an empty list.
int WeightedPick(const std::vector<float>& weights, float r);

// Distance of `point` from the infinite line through a and b (distance to a when a == b).
float PerpendicularDistance(eng::Vec2 point, eng::Vec2 a, eng::Vec2 b);

// 1 / (1 + mean perpendicular distance) of the given points from the line a-b; 1 for none.
float AlignmentScore(const std::vector<eng::Vec2>& points, eng::Vec2 a, eng::Vec2 b);

// Direction between a straight ram (u) and a line to the world origin (c), t in 0..1.
eng::Vec2 LateralDirection(eng::Vec2 toTarget, eng::Vec2 toOrigin, float t);

// How many of the best fallback candidates share the final draw: ceil(0.3 n), at least 1.
int FallbackShortlistSize(int count);

}  // namespace game::targeting
