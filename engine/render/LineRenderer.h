#pragma once
// A line through a few points (two for a drag line), in world space by default or in the
// object's local space; width and colour blend from start to end.
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

class LineRenderer : public RendererComponent {
  public:
    LineRenderer();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);
    // Out-of-range indices are ignored (a read returns the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }

    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = std::max(0.0f, w); }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = std::max(0.0f, w); }
    void setWidth(float w) { startWidth_ = endWidth_ = std::max(0.0f, w); }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }
    void setColor(Color c) { startColor_ = endColor_ = c; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
    // Optional texture stretched along each segment.
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    void Draw(RenderContext& context) override;

  private:
    std::vector<Vec3> positions_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    bool useWorldSpace_ = true;
    SpritePtr sprite_;
};

}  // namespace eng
