#include "game/weapons/PendulumSwing2D.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/AppEvents.h"
#include "engine/render/Renderer.h"
#include "game/effects/AmbienceRest.h"

namespace game {

namespace {
// Gradient noise mapped to 0..1.
float Noise01(float x, float y) {
    return std::clamp(stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) * 0.5f + 0.5f, 0.0f, 1.0f);
}
}  // namespace

void PendulumSwing2D::Awake() {
    if (instance_.Alive() && instance_.Get() != this) {
        eng::World::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    t0_ = eng::Time::time();
    currAmplitude_ = std::fabs(startAmplitude);
    phase_ = randomizePhase ? eng::Random::Range(0.0f, 2.0f * eng::kPi) : 0.0f;
    // Range is inclusive at both ends; 2π is the same swing as 0.
    if (phase_ >= 2.0f * eng::kPi) phase_ = 0.0f;
}

void PendulumSwing2D::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

float PendulumSwing2D::AngleAt(float t) const {
    float amplitude = currAmplitude_;
    if (!perpetual) amplitude *= std::exp(-damping * t);
    float angle = baseAngle + amplitude * std::sin(phase_ + 2.0f * eng::kPi * frequency * t);
    if (microJitter > 0) angle += microJitter * 2.0f * (Noise01(0.7f, 3.5f * t) - 0.5f);
    return angle;
}

void PendulumSwing2D::Update() {
    if (eng::Renderer::IsHeadless()) {
        // Nothing is drawn, so the swing shows nothing: the base Update takes this out of the
        // pass for good. The ornament has no collider and nothing in play reads its angle.
        eng::Component::Update();
        return;
    }
    if (AmbienceRest::Resting() || eng::AppEvents::paused()) {
        // Held where it is; its clock stops too, so the swing goes on from here later.
        t0_ += eng::Time::deltaTime();
        return;
    }
    const float t = static_cast<float>(eng::Time::time() - t0_);
    transform().setLocalEulerAngles({0, 0, AngleAt(t)});
}

void PendulumSwing2D::Kick(float extraAmplitude) {
    t0_ = eng::Time::time();
    currAmplitude_ = std::clamp(std::fabs(extraAmplitude) + currAmplitude_, 0.0f, kMaxAmplitude);
}

void PendulumSwing2D::SetAmplitude(float targetDegrees, bool resetDampingClock) {
    currAmplitude_ = std::fabs(targetDegrees);
    if (resetDampingClock) t0_ = eng::Time::time();
}

}  // namespace game
