#pragma once
// A short fading ribbon behind a moving object: it remembers where the object was during the
// last `time` seconds and draws a strip through those points, thinning and fading with age.
#include <deque>

#include "engine/core/Pool.h"
#include "engine/render/RendererComponent.h"

namespace eng {

class TrailRenderer : public RendererComponent {
  public:
    float time() const { return time_; }
    void setTime(float seconds) { time_ = std::max(0.01f, seconds); }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = std::max(0.0f, w); }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = std::max(0.0f, w); }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }
    // A new point is recorded once the object has moved this far.
    void setMinVertexDistance(float d) { minVertexDistance_ = std::max(0.0f, d); }
    // While false no new points are added; the existing ones still fade out.
    bool emitting() const { return emitting_; }
    void setEmitting(bool e) { emitting_ = e; }
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    // Advances the trail by `dt` seconds (Update does this with the frame's time).
    void Step(float dt);
    void Draw(RenderContext& context) override;

  protected:
    void OnEnable() override { points_.clear(); }
    void LateUpdate() override;

  private:
    struct Point {
        Vec3 position;
        float age;
    };
    std::deque<Point, pool::Allocator<Point>> points_;  // oldest first; recycled: a trail per arrow
    float time_ = 0.35f;
    float startWidth_ = 0.2f, endWidth_ = 0;
    Color startColor_ = Color::White(), endColor_ = Color::White().WithAlpha(0);
    float minVertexDistance_ = 0.05f;
    bool emitting_ = true;
};

}  // namespace eng
