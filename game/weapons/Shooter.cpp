/*
 * Takes a weapon from noticing a target to firing at it. Trigger callbacks lead to
 * HandleTargetEntry, which tests the weapon's state, the target and the list of colliders already
 * shot at before calling the kind's Shoot. Shoot itself must start the cooldown and play the
 * effects, as the base does neither for it. SetArmed opens and closes the window, and
 * BaseDeactivate also empties the list. Awake has to come first, since it finds the collider,
 * muzzle and parent ship the tests rely on.
 */
#include "game/weapons/Shooter.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponGizmos.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

namespace {
// OwnTag returns a reference, so its empty result must be an object that outlives the call.
const std::string kNoTag;
}

void Shooter::Awake() {
    // Disarmed, the Stay hook does nothing: touching pairs need not call it.
    SetStayHooksIdle(!isActive);
    InitializeComponents();
    // Reads the triggerCollider that InitializeComponents has just found, so the two calls cannot
    // swap.
    ValidateSetup();
}

void Shooter::OnTriggerEnter2D(eng::Collider2D& other) {
    HandleTargetEntry(other);
}

// Called again and again while colliders touch, so it leaves early on tests that the base
// HandleTargetEntry would make anyway.
void Shooter::OnTriggerStay2D(eng::Collider2D& other) {
    // A target already inside when the window opens, or still inside when a cooldown ends, is
    // fired at without having to leave and come back.
    if ((oneShotPerTargetEntry && HasShotAt(other)) || !isActive || isOnCooldown) return;
    HandleTargetEntry(other);
}

void Shooter::OnTriggerExit2D(eng::Collider2D& other) {
    HandleTargetExit(other);
}

void Shooter::OnDrawGizmosSelected() {
    DrawDebugGizmos();
}

void Shooter::InitializeComponents() {
    triggerCollider = GetComponent<eng::Collider2D>();
    // CanShoot refuses to fire without a muzzle; falling back to the own transform keeps such a
    // weapon working.
    if (!muzzle) {
        muzzle = &transform();
        Log::Warning("[Shooter] Muzzle no asignado en {}, usando transform principal.", name());
    }
    parentShip = gameObject().GetComponentInParent<ShipAI>();
    if (!parentShip) Log::Warning("[Shooter] No se encontró ShipAI padre en {}", name());
}

void Shooter::ValidateSetup() {
    if (triggerCollider && !triggerCollider->isTrigger()) {
        Log::Warning("[Shooter] El {} de {} debe estar marcado como Trigger.",
                     std::string(triggerCollider->typeName()), name());
    }
}

// With a 0.4 s cooldown and one shot per target: ship A enters at 0 s, is shot at and remembered.
// Ship B enters at 0.1 s and is refused by CanShoot; if it is still inside after 0.4 s, the Stay
// callback brings it here again and it is shot at. A gets no second shot in this window.
void Shooter::HandleTargetEntry(eng::Collider2D& other) {
    if (!CanShoot() || !IsValidTarget(&other)) return;
    if (oneShotPerTargetEntry && HasShotAt(other)) return;
    const eng::Vec3 p = other.transform().position();
    Shoot({p.x, p.y});
    if (oneShotPerTargetEntry) RememberShot(other);
}

// The base forgets nothing when a target leaves, so coming back earns no second shot:
// oneShotPerTargetEntry holds until BaseDeactivate clears the list.
void Shooter::HandleTargetExit(eng::Collider2D&) {}

bool Shooter::IsValidTarget(eng::Collider2D* target) const {
    if (!target) return false;
    // Without its ship the weapon cannot tell sides; firing at nobody is the safe choice.
    if (!parentShip) return false;
    const std::string& tag = target->gameObject().tag();
    if (tag == OwnTag()) return false;
    if (tag == eng::kUntagged) return false;
    // The layer must have its bit in the mask: layer 8 is 256, so a mask of 256 accepts it and
    // rejects layer 9, which is 512.
    return (targetLayers & eng::LayerMask::Of(target->gameObject().layer())) != 0;
}

bool Shooter::CanShoot() const {
    return isActive && !isOnCooldown && muzzle;
}

void Shooter::PlayEffects() {
    if (audioSource) audioSource->Play();
    if (muzzleFlashFX && muzzle) {
        SpawnEffect(muzzleFlashFX, muzzle->position(), muzzle->rotation());
    }
}

void Shooter::StartCooldown() {
    // With a cooldown of 0 or less isOnCooldown is never set here, and the next trigger callback
    // may fire at once.
    if (fireCooldown > 0) StartRoutine(CooldownRoutine());
}

// Runs apart from the attack window: disarming does not reset isOnCooldown, so a cooldown begun
// late can reach into the next window.
eng::TimedRoutine Shooter::CooldownRoutine() {
    isOnCooldown = true;
    co_await eng::WaitForSeconds(fireCooldown);
    isOnCooldown = false;
}

void Shooter::Activate() {
    SetArmed(true);
    Log::Info("[Shooter] {} activado", name());
}

// Both ends go through virtual calls: a kind's Activate can reset its state before the timer
// starts, and its Deactivate can fire a last shot when the time is up, as the shockwave does.
void Shooter::ActivateForWindow(float seconds) {
    Activate();
    StartRoutine(DeactivateAfterSeconds(seconds));
}

void Shooter::Deactivate() {
    BaseDeactivate();
}

void Shooter::BaseDeactivate() {
    SetArmed(false);
    shotTargets.clear();
    Log::Info("[Shooter] {} desactivado", name());
}

eng::TimedRoutine Shooter::DeactivateAfterSeconds(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    Deactivate();
}

void Shooter::DrawDebugGizmos() {
    const eng::Color color = isActive ? eng::Color::Green() : eng::Color::Red();
    if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(triggerCollider.Get())) {
        const eng::Vec3 s = transform().lossyScale();
        const eng::Vec2 c = eng::Vec2(transform().TransformPoint(circle->offset()));
        // A circle stays a circle under uneven scale, so the larger axis counts, without its sign:
        // radius 1 at scale (2, -3) is drawn with radius 3.
        WeaponGizmos::Circle(c, circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y)), color);
    } else if (auto* box = dynamic_cast<eng::BoxCollider2D*>(triggerCollider.Get())) {
        const eng::Vec3 s = transform().lossyScale();
        WeaponGizmos::Box(eng::Vec2(transform().TransformPoint(box->offset())),
                          {box->size().x * std::fabs(s.x), box->size().y * std::fabs(s.y)},
                          transform().eulerAngles().z, color);
    }
    const eng::Vec2 origin = MuzzlePosition();
    // A zero direction means there is no shot to show.
    if (lastShotDirection.SqrMagnitude() > 0) {
        WeaponGizmos::Ray(origin, origin + lastShotDirection * 2.0f, eng::Color::Yellow());
    }
    WeaponGizmos::Sphere(origin, 0.1f, eng::Color::White());
}

void Shooter::SetDamage(int damage) {
    Log::Info("[Shooter] SetDamage({0}) llamado en {1} - implementación base (sin efecto)", damage,
              name());
}

// The flag and the Stay hook must change together; armed with the hook still idle, the weapon
// would miss ships that were inside before the window opened.
void Shooter::SetArmed(bool armed) {
    isActive = armed;
    SetStayHooksIdle(!armed);
}

void Shooter::TriggerShotEvent() {
    if (!OnShot.Empty()) OnShot.Invoke(this);
}

bool Shooter::HasShotAt(const eng::Collider2D& collider) const {
    return std::any_of(shotTargets.begin(), shotTargets.end(),
                       [&](const eng::Ref<eng::Collider2D>& c) { return c.Get() == &collider; });
}

void Shooter::RememberShot(eng::Collider2D& collider) {
    if (!HasShotAt(collider)) shotTargets.emplace_back(&collider);
}

const std::string& Shooter::OwnTag() const {
    return parentShip ? parentShip->gameObject().tag() : kNoTag;
}

void Shooter::AimMuzzle(eng::Vec2 direction) {
    // A zero vector has no angle, so the muzzle keeps its heading.
    if (!muzzle || direction.SqrMagnitude() <= 0) return;
    const eng::Vec3 e = muzzle->eulerAngles();
    // Only the z angle changes: direction (0, 1) sets it to 90 degrees.
    muzzle->setEulerAngles({e.x, e.y, AngleOf(direction)});
}

eng::Vec2 Shooter::MuzzlePosition() const {
    return muzzle ? eng::Vec2(muzzle->position()) : eng::Vec2(transform().position());
}

}  // namespace game
