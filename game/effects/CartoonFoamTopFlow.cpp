#include "game/effects/CartoonFoamTopFlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/AppEvents.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {
constexpr float kMinCycle = 0.1f;
constexpr float kMinWidth = 0.01f;
constexpr float kMinScale = 0.000001f;
}  // namespace

void CartoonFoamTopFlow::Awake() {
    eng::Transform& self = transform();
    if (!segmentA && self.childCount() > 0) segmentA = self.GetChild(0);
    if (!segmentB && self.childCount() > 1) segmentB = self.GetChild(1);
    // In the background the strip holds still instead of ticking tweens nobody sees.
    pauseToken_ =
        eng::AppEvents::OnApplicationPause().Add([this](bool paused) { FollowAppPause(paused); });
}

void CartoonFoamTopFlow::OnEnable() {
    if (playOnEnable) Play();
}

void CartoonFoamTopFlow::OnDisable() {
    Stop();
}

void CartoonFoamTopFlow::OnDestroy() {
    Stop();
    if (pauseToken_ != 0) eng::AppEvents::OnApplicationPause().Remove(pauseToken_);
    pauseToken_ = 0;
}

void CartoonFoamTopFlow::FollowAppPause(bool paused) {
    for (eng::TweenHandle* t : {&scroll_, &shimmerA_, &shimmerB_}) {
        if (paused) {
            t->Pause();
        } else {
            t->Play();
        }
    }
    if (paused) {
        bobTilt_.Pause();
    } else {
        bobTilt_.Play();
    }
}

float CartoonFoamTopFlow::MeasureWidth() const {
    eng::SpriteRenderer* sprite = spriteA_.Get();
    if (autoWidthFromSprite && sprite && sprite->sprite()) {
        float scale = std::abs(segmentA->lossyScale().x);
        if (scale < kMinScale) scale = 1;
        return sprite->bounds().width / scale;
    }
    return std::max(segmentWidth, kMinWidth);
}

void CartoonFoamTopFlow::PlaceSegments() {
    if (!segmentA || !segmentB) return;
    segmentA->setLocalPosition(baseA_ + dirVector_ * offset_);
    segmentB->setLocalPosition(baseB_ + dirVector_ * offset_);
}

void CartoonFoamTopFlow::Play() {
    if (!segmentA || !segmentB) {
        eng::Log::Warning(
            "[CartoonFoamTopFlow] Asigna segmentA y segmentB (dos imágenes de espuma).");
        return;
    }
    if (!spriteA_) spriteA_ = segmentA->gameObject().GetComponent<eng::SpriteRenderer>();
    if (!spriteB_) spriteB_ = segmentB->gameObject().GetComponent<eng::SpriteRenderer>();

    Stop();

    dirVector_ = direction == Direction::LeftToRight ? eng::Vec3{1, 0, 0} : eng::Vec3{-1, 0, 0};
    width_ = MeasureWidth();
    baseA_ = segmentA->localPosition();
    baseB_ = baseA_ - dirVector_ * width_;
    offset_ = 0;
    PlaceSegments();

    scroll_ = eng::Tweens::FromTo(
                  [this](float v) {
                      offset_ = v;
                      PlaceSegments();
                  },
                  0.0f, width_, std::max(cycleSeconds, kMinCycle))
                  .SetEase(eng::Ease::Linear)
                  .SetLoops(-1, eng::LoopType::Restart)
                  .SetTarget(this)
                  .SetLink(this);

    eng::Transform& self = transform();
    const bool bob = bobAmplitude != 0 && bobPeriod > 0;
    const bool tilt = tiltDegrees != 0 && tiltPeriod > 0;
    if (bob || tilt) {
        // One back-and-forth group: with different periods the quicker motion rests at its
        // turning point until the slower one turns too.
        bobTilt_ = eng::Tweens::NewSequence();
        if (bob) {
            bobTilt_.Join(
                eng::DoLocalMoveY(self, self.localPosition().y + bobAmplitude, bobPeriod / 2)
                    .SetEase(eng::Ease::InOutSine));
        }
        if (tilt) {
            bobTilt_.Join(eng::DoLocalRotate(self, self.localEulerAngles().z + tiltDegrees,
                                             tiltPeriod / 2, eng::RotateMode::FastBeyond360)
                              .SetEase(eng::Ease::InOutSine));
        }
        bobTilt_.SetLoops(-1, eng::LoopType::Yoyo).SetTarget(this).SetLink(this);
    }

    if (alphaMin < 0.999f && alphaPeriod > 0) {
        auto shimmer = [&](eng::SpriteRenderer* sprite) {
            if (!sprite) return eng::TweenHandle{};
            return eng::DoFade(*sprite, alphaMin, alphaPeriod / 2)
                .SetEase(eng::Ease::InOutSine)
                .SetLoops(-1, eng::LoopType::Yoyo)
                .SetDelay(eng::Random::Range(randomDelay.x, randomDelay.y));
        };
        shimmerA_ = shimmer(spriteA_.Get());
        shimmerB_ = shimmer(spriteB_.Get());
    }
}

void CartoonFoamTopFlow::Stop() {
    scroll_.Kill();
    bobTilt_.Kill();
    shimmerA_.Kill();
    shimmerB_.Kill();
    scroll_.Reset();
    bobTilt_.Reset();
    shimmerA_.Reset();
    shimmerB_.Reset();
}

}  // namespace game
