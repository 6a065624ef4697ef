#pragma once
// Draws a sprite at its object's world position, rotation and scale, tinted (and faded) by
// `color`.
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Tiled,   // the sprite repeated to fill `size` (world units), e.g. water
};

class SpriteRenderer : public RendererComponent {
  public:
    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Alpha alone, for fades.
    void setAlpha(float a) { color_.a = a; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void setDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // Area covered in Tiled mode, in local units around the sprite's pivot.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    // Local bounds (around the pivot, before the object's scale) and world-space bounds.
    Rect localBounds() const;
    Rect bounds() const;

    void Draw(RenderContext& context) override;

  private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

}  // namespace eng
