#pragma once
// Splits a simple polygon outline into convex pieces the solver accepts (at most 8 corners):
// a convex outline stays whole, anything else is cut into triangles.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng::physics_detail {

std::vector<std::vector<Vec2>> ConvexPieces(std::span<const Vec2> outline);

}  // namespace eng::physics_detail
