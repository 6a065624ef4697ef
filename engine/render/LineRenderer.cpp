/*
 * Draws a polyline as one tapered, colour-blended segment per pair of neighbouring points. Points
 * are stored as given and turned into screen positions on each Draw.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace eng {

LineRenderer::LineRenderer() : positions_(2) {}

void LineRenderer::setPositionCount(int count) {
    // Shrinking drops points from the end and keeps the rest; a negative count empties the line.
    positions_.resize(std::max(0, count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[index];
}

void LineRenderer::Draw(RenderContext& context) {
    int n = positionCount();
    if (n < 2) return;
    std::vector<Vec2> points;
    points.reserve(n);
    for (const Vec3& p : positions_) {
        points.push_back(context.ToScreen(useWorldSpace_ ? p : transform().TransformPoint(p)));
    }
    // Widths and colours blend by length along the line, not by point index.
    std::vector<float> along(n, 0);
    for (int i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    // When all points coincide the length is 0; dividing by 1 instead gives the start width and
    // colour throughout.
    float total = along.back() > 0 ? along.back() : 1;
    Texture* texture = sprite_ ? sprite_->texture().get() : nullptr;
    for (int i = 0; i + 1 < n; ++i) {
        // Neighbouring segments share the value at their joint, so width and colour run on without
        // a step. Points at 0, 30 and 100 pixels along get 0, 0.3 and 1.
        float t0 = along[i] / total, t1 = along[i + 1] / total;
        float w0 = math::Lerp(startWidth_, endWidth_, t0) * context.pixelsPerUnit;
        float w1 = math::Lerp(startWidth_, endWidth_, t1) * context.pixelsPerUnit;
        context.list.AddLine(points[i], points[i + 1], w0, w1,
                             context.Faded(Color::Lerp(startColor_, endColor_, t0)),
                             context.Faded(Color::Lerp(startColor_, endColor_, t1)), texture);
    }
}

}  // namespace eng
