#pragma once
// How a collider hands its shape to the physics module: circles, convex polygons and segments in
// the object's scaled local frame (offset and the object's scale applied, not its rotation or
// position). The sink checks sizes and reports shapes too small to simulate.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace eng::physics_detail {

class ShapeSink {
  public:
    explicit ShapeSink(Vec2 scale) : scale_(scale) {}
    virtual ~ShapeSink() = default;

    // The object's world scale (x, y), for the collider to size its shape with.
    Vec2 scale() const { return scale_; }
    Vec2 Scaled(Vec2 local) const { return {local.x * scale_.x, local.y * scale_.y}; }
    float MaxScale() const { return std::max(std::fabs(scale_.x), std::fabs(scale_.y)); }

    virtual void Circle(Vec2 center, float radius) = 0;
    // Convex, 3 to 8 corners in any winding.
    virtual void Polygon(std::span<const Vec2> corners) = 0;
    virtual void Segment(Vec2 a, Vec2 b, float radius) = 0;
    // The collider cannot describe a usable shape (say why, for the warning).
    virtual void Invalid(std::string_view reason) = 0;

  private:
    Vec2 scale_;
};

}  // namespace eng::physics_detail
