/*
 * Describes a box to the physics code as a four-corner polygon and reports size changes through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/physics/ShapeSink.h"

namespace eng {

void BoxCollider2D::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Warning(
            fmt::format("BoxCollider2D on '{}': ignored a size that is not finite", name()));
        return;
    }
    // Setting the same size again does not trigger a shape update.
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::DescribeShape(physics_detail::ShapeSink& sink) const {
    // Size (2, 1) with offset (1, 0) spans x 0 to 2 and y -0.5 to 0.5 before scaling.
    Vec2 h = size_ * 0.5f, o = offset();
    std::array<Vec2, 4> corners{sink.Scaled(o + Vec2{-h.x, -h.y}), sink.Scaled(o + Vec2{h.x, -h.y}),
                                sink.Scaled(o + Vec2{h.x, h.y}), sink.Scaled(o + Vec2{-h.x, h.y})};
    sink.Polygon(corners);
}

}  // namespace eng
