/*
 * Runs a foam strip from a few looping tweens that Play builds and Stop kills. Play needs both
 * segments; it finds what each one is drawn with, measures the width, sets the two base positions
 * and then starts scroll, bob, tilt and shimmer. The app's pause, the ambience's rest and
 * SetOffscreen each set a flag of their own, and ApplyHold pauses or resumes the tweens from all
 * three together.
 */
#include "game/effects/CartoonFoamTopFlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/AppEvents.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/effects/AmbienceRest.h"

namespace game {

namespace {
constexpr float kMinCycle = 0.1f;
constexpr float kMinWidth = 0.01f;
constexpr float kMinScale = 0.000001f;
}  // namespace

void CartoonFoamTopFlow::Awake() {
    eng::Transform& self = transform();
    // References set beforehand win; children only fill the gaps. With a single child segmentB
    // stays empty, and Play warns and does nothing.
    if (!segmentA && self.childCount() > 0) segmentA = self.GetChild(0);
    if (!segmentB && self.childCount() > 1) segmentB = self.GetChild(1);
    // In the background the strip holds still instead of ticking tweens nobody sees.
    pauseToken_ = eng::AppEvents::OnApplicationPause().Add([this](bool paused) {
        appPaused_ = paused;
        ApplyHold();
    });
    rest_ = eng::Subscription(AmbienceRest::OnRestChanged(), [this](bool resting) {
        resting_ = resting;
        ApplyHold();
    });
}

void CartoonFoamTopFlow::OnEnable() {
    if (playOnEnable) Play();
}

void CartoonFoamTopFlow::OnDisable() {
    Stop();
}

void CartoonFoamTopFlow::OnDestroy() {
    Stop();
    // The handler captures this, so it must not outlive the component.
    if (pauseToken_ != 0) eng::AppEvents::OnApplicationPause().Remove(pauseToken_);
    pauseToken_ = 0;
    rest_.Reset();
}

void CartoonFoamTopFlow::SetOffscreen(bool offscreen) {
    offscreen_ = offscreen;
    ApplyHold();
}

void CartoonFoamTopFlow::ApplyHold() {
    // The flags are combined, so clearing one does not wake the strip while another still holds: a
    // strip that is off screen stays paused when ambience wakes.
    const bool hold = held();
    for (eng::TweenHandle* t : {&scroll_, &shimmerA_, &shimmerB_}) {
        if (hold) {
            t->Pause();
        } else {
            t->Play();
        }
    }
    if (hold) {
        bobTilt_.Pause();
    } else {
        bobTilt_.Play();
    }
}

// Play calls this after checking segmentA and looking up its sprite, picture or group, since all
// of them are used here. When no usable size is found, segmentWidth decides.
float CartoonFoamTopFlow::MeasureWidth() const {
    if (autoWidthFromSprite) {
        eng::SpriteRenderer* sprite = spriteA_.Get();
        if (sprite && sprite->sprite()) {
            float scale = std::abs(segmentA->lossyScale().x);
            // A scale close to zero would make the quotient explode, so it counts as 1.
            if (scale < kMinScale) scale = 1;
            return sprite->bounds().width / scale;
        }
        // A UI segment's rectangle is already in local units.
        const eng::RectTransform* rect = eng::RectTransform::Of(segmentA.Get());
        if ((pictureA_ || groupA_) && rect && rect->rect().width > 0) return rect->rect().width;
    }
    return std::max(segmentWidth, kMinWidth);
}

void CartoonFoamTopFlow::PlaceSegments() {
    if (!segmentA || !segmentB) return;
    // Positions are worked out from the fixed bases, not added up step by step, so rounding does
    // not build up and the segments keep their distance.
    segmentA->setLocalPosition(baseA_ + dirVector_ * offset_);
    segmentB->setLocalPosition(baseB_ + dirVector_ * offset_);
}

void CartoonFoamTopFlow::Play() {
    if (!segmentA || !segmentB) {
        eng::Log::Warning(
            "[CartoonFoamTopFlow] Asigna segmentA y segmentB (dos imágenes de espuma).");
        return;
    }
    // The sprite is looked up first, because a picture is only searched for when there is none.
    if (!spriteA_) spriteA_ = segmentA->gameObject().GetComponent<eng::SpriteRenderer>();
    if (!spriteB_) spriteB_ = segmentB->gameObject().GetComponent<eng::SpriteRenderer>();
    if (!spriteA_ && !pictureA_) pictureA_ = segmentA->gameObject().GetComponent<eng::Graphic>();
    if (!spriteB_ && !pictureB_) pictureB_ = segmentB->gameObject().GetComponent<eng::Graphic>();
    if (!groupA_) groupA_ = segmentA->gameObject().GetComponent<eng::CanvasGroup>();
    if (!groupB_) groupB_ = segmentB->gameObject().GetComponent<eng::CanvasGroup>();

    // Ends the tweens of an earlier Play; otherwise two scrolls would both write offset_.
    Stop();

    dirVector_ = direction == Direction::LeftToRight ? eng::Vec3{1, 0, 0} : eng::Vec3{-1, 0, 0};
    width_ = MeasureWidth();
    baseA_ = segmentA->localPosition();
    // With width 5, moving right and A at 0, B starts at -5. At offset 5 B stands at 0, where A
    // began, so the jump back to offset 0 does not show. Moving left, B starts at +5 instead.
    baseB_ = baseA_ - dirVector_ * width_;
    offset_ = 0;
    PlaceSegments();
    // The events only tell of changes, so a strip started during a pause or a rest has to ask for
    // the current state. offscreen_ has no such source and keeps what SetOffscreen last gave it.
    appPaused_ = eng::AppEvents::paused();
    resting_ = AmbienceRest::Resting();

    const bool shimmers = alphaMin < 0.999f && alphaPeriod > 0;
    if (eng::Renderer::IsHeadless()) {
        // Nothing is drawn, so the strip's motion shows nothing: no tweens (they were most of a
        // headless battle's tween work). The shimmers' start delays are still drawn, since the
        // rest of the game draws from the same random source.
        if (shimmers) {
            // These conditions must match the cases in which the shimmer lambda below reaches its
            // delay, A before B, or the random sequence would differ between headless and drawn
            // runs.
            if (spriteA_ || pictureA_ || groupA_) eng::Random::Range(randomDelay.x, randomDelay.y);
            if (spriteB_ || pictureB_ || groupB_) eng::Random::Range(randomDelay.x, randomDelay.y);
        }
        return;
    }

    // Linear, because easing would make the strip slow down or speed up at each restart.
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
        // Yoyo plays the way out and then the way back, so each motion gets half its period. At
        // the defaults the bob takes 1.3 s and the tilt 1.7 s one way: the group turns every 1.7
        // s, and the bob waits out the last 0.4 s.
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

    if (shimmers) {
        auto shimmer = [&](eng::SpriteRenderer* sprite, eng::Graphic* picture,
                           eng::CanvasGroup* group) {
            eng::TweenHandle fade;
            if (sprite) {
                fade = eng::DoFade(*sprite, alphaMin, alphaPeriod / 2);
            } else if (picture) {
                fade = eng::DoFade(*picture, alphaMin, alphaPeriod / 2);
            } else if (group) {
                fade = eng::DoFade(*group, alphaMin, alphaPeriod / 2);
            } else {
                // Returns an empty handle before any delay is drawn.
                return fade;
            }
            return fade.SetEase(eng::Ease::InOutSine)
                .SetLoops(-1, eng::LoopType::Yoyo)
                .SetDelay(eng::Random::Range(randomDelay.x, randomDelay.y))
                .SetLink(this);
        };
        shimmerA_ = shimmer(spriteA_.Get(), pictureA_.Get(), groupA_.Get());
        shimmerB_ = shimmer(spriteB_.Get(), pictureB_.Get(), groupB_.Get());
    }
    // The tweens are new and know nothing of a hold that began earlier, so it is applied to them
    // here.
    if (held()) ApplyHold();
}

void CartoonFoamTopFlow::Stop() {
    // Kill ends the tween and Reset drops the handle. The segments stay where they were; nothing
    // is moved back.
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
