/*
 * Turns an authored outline into convex polygons for the physics shape sink. A new outline is
 * checked whole before it replaces the old one, and the change is then announced. When the shape
 * is described, points are offset and scaled first and split afterwards, so the split works on the
 * final proportions.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PolygonPieces.h"
#include "engine/physics/ShapeCollector.h"

namespace eng {

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Warning(fmt::format(
                "PolygonCollider2D on '{}': ignored an outline with points that are not finite",
                name()));
            return;
        }
    }
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::DescribeShape(physics_detail::ShapeSink& sink) const {
    std::vector<Vec2> scaled;
    scaled.reserve(points_.size());
    for (Vec2 p : points_) scaled.push_back(sink.Scaled(p + offset()));
    auto pieces = physics_detail::ConvexPieces(scaled);
    int used = 0;
    for (const auto& piece : pieces) {
        // Slivers left by the split add nothing; skip them rather than refuse the outline.
        float twice = 0;
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
            twice += a.x * b.y - a.y * b.x;
        }
        // The loop above sums twice the signed area: the default unit square gives 2, so its area
        // is 1. Taking fabs makes the test independent of winding.
        const float min = physics_detail::kMinShapeSize;
        if (std::fabs(twice) * 0.5f <= min * min) continue;
        sink.Polygon(piece);
        ++used;
    }
    // An outline with fewer than three distinct points yields no pieces, so it is reported here
    // too.
    if (used == 0) sink.Invalid("its outline has no area");
}

}  // namespace eng
