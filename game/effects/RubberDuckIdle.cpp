#include "game/effects/RubberDuckIdle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/AppEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kTwoPi = 2 * eng::kPi;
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
    startTime_ = eng::Time::time();
}

bool RubberDuckIdle::Visible() const {
    if (eng::AppEvents::paused()) return false;
    auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>();
    eng::Camera* camera = eng::Camera::main();
    if (!sprite || !camera) return true;  // UI or no camera: cannot tell, so keep moving
    const eng::Rect view = camera->worldRect();
    const eng::Rect box = sprite->bounds();
    return box.x <= view.x + view.width && box.x + box.width >= view.x &&
           box.y <= view.y + view.height && box.y + box.height >= view.y;
}

void RubberDuckIdle::Update() {
    if (!Visible()) return;
    StepNudge(eng::Time::deltaTime());
    Pose(static_cast<float>(eng::Time::time() - startTime_));
}

void RubberDuckIdle::StepNudge(float dt) {
    if (nudgeVelocity_.SqrMagnitude() < kRestSpeedSqr) return;
    const float k = std::clamp(1.0f - std::exp(-drag * dt), 0.0f, 1.0f);
    nudgeVelocity_ = nudgeVelocity_ * (1.0f - k);
    nudgeOffset_ = eng::Vec2::ClampMagnitude(nudgeOffset_ + nudgeVelocity_ * dt, maxNudge);
}

void RubberDuckIdle::Pose(float seconds) {
    const float a = p1_ + seconds * driftSpeed * kTwoPi;
    const eng::Vec2 drift{driftRadius * std::cos(a), driftRadius * std::sin(a)};
    const float breathe = 1.0f + scaleAmplitude * std::sin(p2_ + seconds * scaleSpeed * kTwoPi);
    const float wobble = wobbleAngle * std::sin(p3_ + seconds * wobbleSpeed * kTwoPi);

    eng::Transform& t = transform();
    t.setLocalScale(baseScale_ * breathe);
    t.setLocalEulerAngles({0, 0, wobble});
    const eng::Vec2 at = basePosition_ + drift + nudgeOffset_;
    if (auto* rect = eng::RectTransform::Of(&t)) {
        rect->setAnchoredPosition(at);
    } else {
        t.setLocalPosition({at.x, at.y, t.localPosition().z});
    }
}

}  // namespace game
