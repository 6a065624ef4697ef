#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

Rect SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    if (drawMode_ == SpriteDrawMode::Tiled) {
        Vec2 p = sprite_->pivot();
        return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
    }
    return sprite_->bounds();
}

Rect SpriteRenderer::bounds() const {
    Rect local = localBounds();
    const Transform& t = transform();
    Vec3 corners[4] = {t.TransformPoint({local.xMin(), local.yMin(), 0}),
                       t.TransformPoint({local.xMax(), local.yMin(), 0}),
                       t.TransformPoint({local.xMax(), local.yMax(), 0}),
                       t.TransformPoint({local.xMin(), local.yMax(), 0})};
    return Rect::Bounding(corners);
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_ || !sprite_->texture() || color_.a <= 0) return;
    Rect local = localBounds();
    if (local.Empty()) return;
    if (!context.visibleRect().Overlaps(bounds())) return;

    const Transform& t = transform();
    Vec3 origin = t.TransformPoint({0, 0, 0});
    Vec3 ax = t.TransformPoint({1, 0, 0}) - origin;
    Vec3 ay = t.TransformPoint({0, 1, 0}) - origin;
    auto toScreen = [&](float x, float y) { return context.ToScreen(origin + ax * x + ay * y); };

    Rect uv = sprite_->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    Color tint = context.Faded(color_);
    Texture* texture = sprite_->texture().get();

    auto quad = [&](float x0, float y0, float x1, float y1, float qu0, float qv0, float qu1,
                    float qv1) {
        // Top edge of the quad is y1 (world y up), which shows texture row v0.
        context.list.AddQuad(
            texture, {toScreen(x0, y1), toScreen(x1, y1), toScreen(x1, y0), toScreen(x0, y0)},
            {Vec2{qu0, qv0}, Vec2{qu1, qv0}, Vec2{qu1, qv1}, Vec2{qu0, qv1}}, tint);
    };

    if (drawMode_ == SpriteDrawMode::Simple) {
        quad(local.xMin(), local.yMin(), local.xMax(), local.yMax(), u0, v0, u1, v1);
        return;
    }
    // Tiled: whole tiles from the bottom-left corner, the last row and column cut short.
    Vec2 tile = sprite_->size();
    if (tile.x <= 0 || tile.y <= 0) return;
    int cols = static_cast<int>(std::ceil(local.width / tile.x - 1e-4f));
    int rows = static_cast<int>(std::ceil(local.height / tile.y - 1e-4f));
    if (cols * rows > 4096) return;  // a runaway size would stall the frame
    // Each edge is computed one way only, so neighbouring tiles share it to the last bit.
    for (int r = 0; r < rows; ++r) {
        float y0 = local.yMin() + r * tile.y;
        float y1 = std::min(local.yMin() + (r + 1) * tile.y, local.yMax());
        float fy = (y1 - y0) / tile.y;
        for (int c = 0; c < cols; ++c) {
            float x0 = local.xMin() + c * tile.x;
            float x1 = std::min(local.xMin() + (c + 1) * tile.x, local.xMax());
            float fx = (x1 - x0) / tile.x;
            // Partial tiles show the left / bottom part of the sprite.
            quad(x0, y0, x1, y1, u0, v1 + (v0 - v1) * fy, u0 + (u1 - u0) * fx, v1);
        }
    }
}

}  // namespace eng
