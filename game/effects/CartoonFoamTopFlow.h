#pragma once
// An endless strip of foam: two identical segments side by side scroll by one segment width per
// cycle, B always one width behind A, so the strip never shows a seam. The whole strip bobs and
// rocks and each segment shimmers. Everything runs on tweens, so nothing is done per frame here.
// Segments are sprites in the world or pictures in the UI. The tweens hold still (paused, so the
// window can sleep) while the app is in the background, while ambience rests and while the strip
// is marked off screen. Where nothing is drawn (headless) the segments are placed and stay.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class CartoonFoamTopFlow : public eng::Component {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1 };

    eng::Ref<eng::Transform> segmentA;  // default: first child
    eng::Ref<eng::Transform> segmentB;  // default: second child
    Direction direction = Direction::LeftToRight;
    float cycleSeconds = 12;  // below 0.1 counts as 0.1
    bool autoWidthFromSprite = true;
    float segmentWidth = 5;  // at least 0.01
    float bobAmplitude = 0.05f;
    float bobPeriod = 2.6f;
    float tiltDegrees = 2;
    float tiltPeriod = 3.4f;
    float alphaMin = 0.9f;
    float alphaPeriod = 4.2f;
    eng::Vec2 randomDelay{0, 0.9f};  // range of each segment's shimmer start delay
    bool playOnEnable = true;

    void Play();
    void Stop();
    // For screens that slide away (a menu tab): an off-screen strip holds still.
    void SetOffscreen(bool offscreen);
    bool held() const { return appPaused_ || resting_ || offscreen_; }

    // Run-time state, for views and tests.
    float width() const { return width_; }
    float offset() const { return offset_; }
    eng::Vec3 directionVector() const { return dirVector_; }
    eng::Vec3 baseA() const { return baseA_; }
    eng::Vec3 baseB() const { return baseB_; }
    bool isPlaying() const { return scroll_.IsActive(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float MeasureWidth() const;
    void PlaceSegments();
    void ApplyHold();

    eng::Ref<eng::SpriteRenderer> spriteA_, spriteB_;
    eng::Ref<eng::Graphic> pictureA_, pictureB_;  // UI segments: one picture,
    eng::Ref<eng::CanvasGroup> groupA_, groupB_;  // or a group of them
    eng::Vec3 dirVector_{1, 0, 0};
    eng::Vec3 baseA_{}, baseB_{};
    float width_ = 0;
    float offset_ = 0;
    eng::TweenHandle scroll_;
    eng::SequenceHandle bobTilt_;
    eng::TweenHandle shimmerA_, shimmerB_;
    eng::EventToken pauseToken_ = 0;
    eng::Subscription rest_;
    bool appPaused_ = false, resting_ = false, offscreen_ = false;
};

}  // namespace game
