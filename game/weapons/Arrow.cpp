/*
 * Flies an arrow to a target and deals its damage on arrival. Awake prepares the visual and the
 * time limit, then Initialize (follow a transform) or InitializeWithPosition (fixed point) starts
 * the flight. Update moves the arrow each frame until it is within impactDistance, and
 * PerformImpact then looks for a ship, damages it and removes the arrow. isMoving and hasHit guard
 * this path: Update does nothing before the start or after the impact.
 */
#include "game/weapons/Arrow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Ease.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

float Arrow::DefaultScaleCurve(float t) {
    return eng::Evaluate(eng::Ease::InOutSine, t);
}

void Arrow::Awake() {
    // Stands in until Begin sets the shooter's damage.
    assignedDamage = baseDamage;
    spawnTime = eng::Time::time();
    if (!arrowVisual) {
        arrowVisual = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    }
    // Kept because ScaleVisual multiplies this original size each frame; scaling the current size
    // instead would compound.
    originalScale = arrowVisual->localScale();
    planeZ = transform().position().z;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(sound->onShootArrow);
    // The time limit runs from Awake, so an arrow that is never started or never arrives is still
    // removed.
    eng::World::Destroy(&gameObject(), lifeTime);
}

void Arrow::Begin(const std::string& tag, int damage) {
    assignedDamage = damage;
    shooterTag = tag;
    // Flight progress is measured from here, so the arrow must be placed before it is initialized.
    startWorldPos = transform().position();
    spawnTime = eng::Time::time();
    gameObject().setTag(tag);
}

void Arrow::Initialize(int damage, const std::string& tag, eng::Transform* target) {
    Begin(tag, damage);
    targetTransform = target;
    if (!target) {
        Log::Error("[Arrow] Target transform es null. Destruyendo flecha.");
        eng::World::Destroy(&gameObject());
        return;
    }
    targetWorldPos = target->position();
    totalDistance = eng::Vec3::Distance(startWorldPos, targetWorldPos);
    // The shortest turn between two angles is at most 180 degrees, so a limit of 360 lets the
    // visual face the target in one call.
    if (snapLookAtOnSpawn) TurnVisual(DirectionTo(startWorldPos, targetWorldPos), 360.0f);
    isMoving = true;
}

void Arrow::InitializeWithPosition(int damage, const std::string& tag, eng::Vec3 targetPosition) {
    Begin(tag, damage);
    // A target left from an earlier call would overwrite the fixed point in Update.
    targetTransform.Reset();
    targetWorldPos = targetPosition;
    totalDistance = eng::Vec3::Distance(startWorldPos, targetWorldPos);
    if (snapLookAtOnSpawn) TurnVisual(DirectionTo(startWorldPos, targetWorldPos), 360.0f);
    isMoving = true;
}

void Arrow::SetMovementSettings(float speed, float distance) {
    // The floor keeps the arrow moving: at speed 0 it would never arrive.
    moveSpeed = std::max(speed, 0.1f);
    impactDistance = std::max(distance, 0.05f);
}

void Arrow::SetScaleSettings(float newMinScale, float newMaxScale, bool enabled) {
    minScale = std::max(newMinScale, 0.1f);
    maxScale = std::max(newMinScale, newMaxScale);
    useScaleEffect = enabled;
}

void Arrow::Update() {
    if (!isMoving || hasHit) return;
    // Once the target is gone, the last position read stays in force and the arrow flies on to it.
    if (targetTransform.Alive()) targetWorldPos = targetTransform->position();
    Move(eng::Time::deltaTime());
    const eng::Vec2 here = transform().position();
    if (eng::Vec2::Distance(here, targetWorldPos) <= impactDistance) PerformImpact();
}

void Arrow::Move(float dt) {
    const eng::Vec3 p = transform().position();
    const eng::Vec2 offset = eng::Vec2(targetWorldPos) - eng::Vec2(p);
    const float distance = offset.Magnitude();
    // On the point itself there is no direction to divide out; the zero vector also makes
    // TurnVisual return early.
    const eng::Vec2 direction = distance > 1e-5f ? offset / distance : eng::Vec2{};
    // Never overshoot: a fast arrow in a long frame stops on the point instead of orbiting it.
    const float step = std::min(moveSpeed * dt, distance);
    transform().setPosition({p.x + direction.x * step, p.y + direction.y * step, planeZ});
    if (rotateTowardsTarget) TurnVisual(direction, rotationSpeed * dt);
    if (useScaleEffect) ScaleVisual();
}

void Arrow::TurnVisual(eng::Vec2 direction, float maxDegrees) {
    // Seen from above, facing the flight means the visual's x axis along the direction.
    if (!arrowVisual || direction.SqrMagnitude() <= 1e-4f) return;
    const float current = arrowVisual->eulerAngles().z;
    const float goal = AngleOf(direction);
    const float delta = eng::math::DeltaAngle(current, goal);
    // From 350 degrees to a goal of 10 the short way is +20; with a limit of 5 this step ends at
    // 355.
    const float turn = std::clamp(delta, -maxDegrees, maxDegrees);
    arrowVisual->setEulerAngles({0, 0, current + turn});
}

void Arrow::ScaleVisual() {
    if (!arrowVisual || totalDistance <= 0) return;
    const float travelled = eng::Vec2::Distance(startWorldPos, transform().position());
    const float t = std::clamp(travelled / totalDistance, 0.0f, 1.0f);
    const float arc = std::sin(eng::kPi * t);
    // Both forms start and end at 0 and peak halfway. Without a curve, t = 0.25 gives 0.75, so
    // scales 1 to 1.5 yield 1.375.
    const float a = scaleCurve ? scaleCurve(arc) : 4.0f * t * (1.0f - t);
    const float s = minScale + (maxScale - minScale) * std::clamp(a, 0.0f, 1.0f);
    arrowVisual->setLocalScale(originalScale * s);
}

void Arrow::ForceImpact() {
    // Lands the hit at targetWorldPos at once, however far the arrow still has to fly.
    if (!hasHit) PerformImpact();
}

void Arrow::PerformImpact() {
    // Set before any damage is dealt, so a ForceImpact call made in response cannot hit a second
    // time.
    hasHit = true;
    isMoving = false;
    const eng::Vec3 p = targetWorldPos;
    ShipAI* ship = nullptr;
    if (targetTransform.Alive()) {
        // A live target is used without a search, and the ship may sit on one of its parents. If
        // there is none, the impact counts as a miss.
        ship = targetTransform->gameObject().GetComponentInParent<ShipAI>();
    } else {
        // Weapon areas are triggers under their ship, and the shooter's own circle usually
        // covers this point: only hulls count, and the own side is passed over.
        for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll(p, 2.0f * impactDistance)) {
            if (c->isTrigger()) continue;
            ShipAI* found = ShipInParents(*c);
            if (found && !SameSide(found->gameObject().tag(), shooterTag)) {
                ship = found;
                break;
            }
        }
    }
    // The search above already skips the shooter's side, but a followed target is tested only
    // here.
    if (!ship || SameSide(ship->gameObject().tag(), shooterTag)) {
        Log::Info(
            "[Arrow] Impacto en posición ({:.2f}, {:.2f}, {:.2f}) - No se "
            "encontró objetivo válido",
            p.x, p.y, p.z);
    } else {
        ship->TakeDamage(assignedDamage, DirectionTo(transform().position(), p), knockbackForce,
                         source);
        Log::Info("[Arrow] ¡Impacto! Daño aplicado: {0} a {1}", assignedDamage, ship->name());
    }
    // From here on a hit and a miss end the same way.
    SpawnEffect(impactFX, p);
    if (impactAudio) impactAudio->Play();
    if (trailRenderer) trailRenderer->setEmitting(false);
    eng::World::Destroy(&gameObject());
}

}  // namespace game
