/*
 * Feeds a chain of local points to the physics module as one segment for each neighbouring pair,
 * so four points give three segments; the setters store only accepted values and then call
 * ShapeChanged.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ShapeSink.h"

namespace eng {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    // One bad point rejects the whole list, and the old chain stays in place.
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Warning(
                fmt::format("EdgeCollider2D on '{}': ignored points that are not finite", name()));
            return;
        }
    }
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::setEdgeRadius(float radius) {
    // NaN is not below zero, so only the finite test stops it.
    if (!std::isfinite(radius) || radius < 0) {
        Log::Warning(
            fmt::format("EdgeCollider2D on '{}': ignored an edge radius of {}", name(), radius));
        return;
    }
    edgeRadius_ = radius;
    ShapeChanged();
}

void EdgeCollider2D::DescribeShape(physics_detail::ShapeSink& sink) const {
    // setPoints accepts lists this short; they are reported only here.
    if (points_.size() < 2) return sink.Invalid("it needs at least two points");
    float radius = edgeRadius_ * sink.MaxScale();
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        sink.Segment(sink.Scaled(points_[i] + offset()), sink.Scaled(points_[i + 1] + offset()),
                     radius);
    }
}

}  // namespace eng
