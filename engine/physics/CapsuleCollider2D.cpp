/*
 * Builds a capsule out of shapes Box2D does have, from the size after scaling, and reports changes
 * of size or direction through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ShapeCollector.h"

namespace eng {

void CapsuleCollider2D::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Warning(
            fmt::format("CapsuleCollider2D on '{}': ignored a size that is not finite", name()));
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::DescribeShape(physics_detail::ShapeSink& sink) const {
    // Box2D has no capsule: two end circles and the box between them.
    Vec2 center = sink.Scaled(offset());
    // A mirrored object has a negative scale; the absolute value keeps lengths and radius
    // positive.
    float width = std::fabs(size_.x * sink.scale().x);
    float height = std::fabs(size_.y * sink.scale().y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float thickness = vertical ? width : height;
    float length = vertical ? height : width;
    float radius = thickness * 0.5f;
    float half = length * 0.5f - radius;  // from the centre to each end circle
    // Too short for a middle box, so one circle covers the larger side. A vertical (2, 1) gives
    // radius 1 and half -0.5, and becomes a circle of radius 1.
    if (half <= physics_detail::kMinShapeSize) {
        sink.Circle(center, std::max(width, height) * 0.5f);
        return;
    }
    Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    Vec2 across = vertical ? Vec2{radius, 0} : Vec2{0, radius};
    sink.Circle(center + axis, radius);
    sink.Circle(center - axis, radius);
    // The corners go round the outline in order. A vertical (0.5, 1) has radius 0.25 and half
    // 0.25, so the box covers the middle 0.5 and the circles add 0.25 at each end.
    std::array<Vec2, 4> box{center - axis - across, center - axis + across, center + axis + across,
                            center + axis - across};
    sink.Polygon(box);
}

}  // namespace eng
