/*
 * Describes a circle to the physics code and reports radius changes through ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/ShapeSink.h"

namespace eng {

void CircleCollider2D::setRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning(
            fmt::format("CircleCollider2D on '{}': ignored a radius that is not finite", name()));
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::DescribeShape(physics_detail::ShapeSink& sink) const {
    // The offset scales per axis but the radius takes one factor, so an uneven scale leaves it a
    // circle, not an ellipse.
    sink.Circle(sink.Scaled(offset()), radius_ * sink.MaxScale());
}

}  // namespace eng
