/*
 * Moves a decoration by rebuilding its pose from a stored base each frame instead of adding to the
 * last pose. Awake records the base and picks the phases; Update then advances the clock, lets
 * StepNudge change the nudge offset and has Pose combine base, drift and offset. The nudge is
 * stepped before posing, otherwise its movement would show a frame late.
 */
#include "game/effects/RubberDuckIdle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/AppEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/AmbienceRest.h"

namespace game {

namespace {
constexpr float kTwoPi = 2 * eng::kPi;
// Compared with a squared speed, so a nudge counts as stopped below 1e-5 units per second.
constexpr float kRestSpeedSqr = 1e-10f;
}  // namespace

void RubberDuckIdle::Awake() {
    eng::Transform& t = transform();
    if (auto* rect = eng::RectTransform::Of(&t)) {
        basePosition_ = rect->anchoredPosition();
    } else {
        basePosition_ = {t.localPosition().x, t.localPosition().y};
    }
    baseScale_ = t.localScale();
    if (randomizePhase) {
        // Range is inclusive at both ends; 2π and 0 give the same pose, so that is harmless.
        p1_ = eng::Random::Range(0.0f, kTwoPi);
        p2_ = eng::Random::Range(0.0f, kTwoPi);
        p3_ = eng::Random::Range(0.0f, kTwoPi);
    }
}

namespace {
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x <= b.x + b.width && a.x + a.width >= b.x && a.y <= b.y + b.height &&
           a.y + a.height >= b.y;
}
}  // namespace

bool RubberDuckIdle::Visible() const {
    if (eng::AppEvents::paused() || offscreen_) return false;
    if (auto* rect = eng::RectTransform::Of(&transform())) {
        // In the UI: on screen while it overlaps its root canvas.
        eng::Canvas* canvas = rect->canvas();
        eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        auto* screen = root ? root->GetComponent<eng::RectTransform>() : nullptr;
        // Without a root canvas rectangle there is nothing to test against, so the decoration
        // counts as visible.
        return !screen || Overlap(rect->worldRect(), screen->worldRect());
    }
    auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>();
    eng::Camera* camera = eng::Camera::main();
    if (!sprite || !camera) return true;  // no camera: cannot tell, so keep moving
    return Overlap(sprite->bounds(), camera->worldRect());
}

void RubberDuckIdle::Update() {
    if (eng::Renderer::IsHeadless()) {
        // Nothing is drawn, so the drift shows nothing: the base Update takes this out of the
        // pass for good. Nothing in play reads the pose.
        eng::Component::Update();
        return;
    }
    if (AmbienceRest::Resting() || !Visible()) return;
    const float dt = eng::Time::deltaTime();
    clock_ += dt;
    StepNudge(dt);
    Pose(clock_);
}

void RubberDuckIdle::StepNudge(float dt) {
    if (nudgeVelocity_.SqrMagnitude() < kRestSpeedSqr) return;
    // Exponential decay slows the nudge equally at any frame rate: with drag 2, half a second
    // leaves about 37 % of the speed, whether taken in one step or several. The clamp keeps a
    // negative drag from speeding it up.
    const float k = std::clamp(1.0f - std::exp(-drag * dt), 0.0f, 1.0f);
    nudgeVelocity_ = nudgeVelocity_ * (1.0f - k);
    // Only the offset is limited. The velocity goes on decaying at the limit, so an opposite nudge
    // first has to cancel what is left of it.
    nudgeOffset_ = eng::Vec2::ClampMagnitude(nudgeOffset_ + nudgeVelocity_ * dt, maxNudge);
}

void RubberDuckIdle::Pose(float seconds) {
    const float a = p1_ + seconds * driftSpeed * kTwoPi;
    const eng::Vec2 drift{driftRadius * std::cos(a), driftRadius * std::sin(a)};
    // With scaleAmplitude 0.03 the size swings between 0.97 and 1.03 times baseScale_.
    const float breathe = 1.0f + scaleAmplitude * std::sin(p2_ + seconds * scaleSpeed * kTwoPi);
    const float wobble = wobbleAngle * std::sin(p3_ + seconds * wobbleSpeed * kTwoPi);

    eng::Transform& t = transform();
    t.setLocalScale(baseScale_ * breathe);
    t.setLocalEulerAngles({0, 0, wobble});
    const eng::Vec2 at = basePosition_ + drift + nudgeOffset_;
    // Has to write the same kind of position that Awake read into basePosition_: anchored in the
    // UI, local elsewhere, where the depth is kept.
    if (auto* rect = eng::RectTransform::Of(&t)) {
        rect->setAnchoredPosition(at);
    } else {
        t.setLocalPosition({at.x, at.y, t.localPosition().z});
    }
}

}  // namespace game
