/*
 * Keeps a list of enemy ships inside a trigger circle and shoots arrows at them from a timed
 * routine. Entry and exit handlers maintain enemiesInRange: the first ship listed starts
 * AutoFireRoutine and the departure of the last one stops it. Every arrow that is set up for a
 * side raises currentArrowCount and gets its own tracking routine, which lowers the count once the
 * arrow object is gone. Activation starts from an empty list and a zero count, and Deactivate also
 * ends the firing.
 */
#include "game/weapons/ArrowShooter.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/Arrow.h"
#include "game/weapons/WeaponGizmos.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

// Damage is handed over when an arrow is launched, so arrows already in flight keep the value they
// left with.
void ArrowShooter::SetArrowDamage(int newDamage) {
    arrowDamage = newDamage;
    Log::Info("[ArrowShooter] Daño de flecha configurado a: {0} en {1}", arrowDamage, name());
}

void ArrowShooter::SetFireRate(float newRate) {
    // This is an interval, so a smaller number fires faster. The floor of 0.1 s keeps the fire
    // routine from looping with no wait: 0.02 becomes 0.1, while 1.5 stays 1.5.
    arrowFireRate = std::max(newRate, 0.1f);
    Log::Info("[ArrowShooter] Velocidad de disparo configurada a: {0} en {1}", arrowFireRate,
              name());
}

void ArrowShooter::SetDetectionRadius(float newRadius) {
    detectionRadius = std::max(newRadius, 0.5f);
    // The collider holds its own copy of the radius, so the new value must be pushed to it or
    // detection would go on with the old circle.
    ApplyRadius();
    Log::Info("[ArrowShooter] Radio de detección configurado a: {0} en {1}", detectionRadius,
              name());
}

void ArrowShooter::SetMaxSimultaneousArrows(int newMax) {
    // At least one arrow must be allowed, since with a cap of 0 the check in AutoFireRoutine would
    // never pass.
    maxSimultaneousArrows = std::max(newMax, 1);
    Log::Info("[ArrowShooter] Máximo de flechas simultáneas configurado a: {0} en {1}",
              maxSimultaneousArrows, name());
}

void ArrowShooter::SetDamage(int damage) {
    SetArrowDamage(damage);
}

void ArrowShooter::InitializeComponents() {
    Shooter::InitializeComponents();
    detectionCollider = GetComponent<eng::CircleCollider2D>();
    if (detectionCollider) {
        detectionCollider->setIsTrigger(true);
        detectionCollider->setRadius(detectionRadius);
    }
}

void ArrowShooter::ValidateSetup() {
    Shooter::ValidateSetup();
    if (!arrowTemplate) Log::Error("[ArrowShooter] arrowTemplate no asignado en {}", name());
    if (!detectionCollider) {
        Log::Error("[ArrowShooter] No se encontró CircleCollider2D en {}", name());
    } else if (!detectionCollider->isTrigger()) {
        Log::Warning("[ArrowShooter] El CircleCollider2D de {} debe estar marcado como Trigger.",
                     name());
    }
}

// Returns null for anything that is not a ship and for ships carrying this shooter's own tag.
// Without a parent ship there is no side to compare with, so nothing counts as an enemy then.
eng::Transform* ArrowShooter::GetEnemyTransform(eng::Collider2D& collider) const {
    ShipAI* ship = ShipInParents(collider);
    if (!ship || !parentShip) return nullptr;
    if (ship->gameObject().tag() == OwnTag()) return nullptr;
    return &ship->transform();
}

bool ArrowShooter::IsListed(const eng::Transform* ship) const {
    return std::any_of(enemiesInRange.begin(), enemiesInRange.end(),
                       [&](const eng::Ref<eng::Transform>& t) { return t.Get() == ship; });
}

void ArrowShooter::HandleTargetEntry(eng::Collider2D& other) {
    if (!isActive || !IsValidTarget(&other)) return;
    eng::Transform* enemy = GetEnemyTransform(other);
    // The list is keyed by ship rather than by collider, so a second collider of a listed ship
    // adds no entry and does not raise that ship's odds in the random pick.
    if (!enemy || IsListed(enemy)) return;
    enemiesInRange.emplace_back(enemy);
    Log::Info("[ArrowShooter] Enemigo detectado: {0} (Total: {1})", enemy->name(),
              enemiesInRange.size());
    // Only the step from zero to one listed enemy starts the routine, and the handle check
    // prevents a second one beside a routine that is still waiting out its interval.
    if (autoFire && enemiesInRange.size() == 1 && !autoFireRoutine) {
        autoFireRoutine = StartRoutine(AutoFireRoutine());
    }
}

void ArrowShooter::HandleTargetExit(eng::Collider2D& other) {
    eng::Transform* enemy = GetEnemyTransform(other);
    if (!enemy || !IsListed(enemy)) return;
    std::erase_if(enemiesInRange, [&](const eng::Ref<eng::Transform>& t) { return t == enemy; });
    Log::Info("[ArrowShooter] Enemigo salió del rango: {0} (Restantes: {1})", enemy->name(),
              enemiesInRange.size());
    if (enemiesInRange.empty() && autoFireRoutine) StopFiring();
}

// Clears the handle as well as stopping the routine, because HandleTargetEntry starts a new one
// only while the handle is empty.
void ArrowShooter::StopFiring() {
    if (autoFireRoutine) StopRoutine(autoFireRoutine);
    autoFireRoutine = {};
    isFiring = false;
}

void ArrowShooter::Shoot(eng::Vec2) {
    // Arrows leave only from the fire routine.
}

eng::TimedRoutine ArrowShooter::AutoFireRoutine() {
    isFiring = true;
    while (true) {
        // The routine ends itself here and must clear its own handle first, or the next enemy to
        // enter would find it set and no firing would start.
        if (!isActive || enemiesInRange.empty()) {
            autoFireRoutine = {};
            isFiring = false;
            co_return;
        }
        // Drops ships destroyed while listed. It walks backwards so that an erase shifts only
        // entries already visited. If this empties the list, the routine still waits one interval
        // before it ends at the top of the loop, and a ship entering meanwhile is picked up by
        // this same routine.
        for (int i = static_cast<int>(enemiesInRange.size()) - 1; i >= 0; --i) {
            if (!enemiesInRange[i].Alive()) enemiesInRange.erase(enemiesInRange.begin() + i);
        }
        // At the cap the turn is skipped, not queued: with five of five arrows in flight, the next
        // attempt comes a full arrowFireRate later.
        if (!enemiesInRange.empty() && currentArrowCount < maxSimultaneousArrows) {
            const int index = eng::Random::Range(0, static_cast<int>(enemiesInRange.size()));
            FireArrowAtEnemy(enemiesInRange[index].Get());
        }
        co_await eng::WaitForSeconds(arrowFireRate);
    }
}

void ArrowShooter::FireArrowAtEnemy(eng::Transform* enemyTarget) {
    if (!arrowTemplate || !enemyTarget || currentArrowCount >= maxSimultaneousArrows) return;
    const eng::Vec3 origin = muzzle ? muzzle->position() : transform().position();
    // Position and rotation are read before AimMuzzle runs below, so the arrow spawns with the
    // rotation the muzzle had before this shot.
    const eng::Quat rotation = muzzle ? muzzle->rotation() : transform().rotation();
    eng::GameObject* arrowObject = eng::World::Instantiate(*arrowTemplate, origin, rotation);
    if (Arrow* arrow = arrowObject->GetComponent<Arrow>(); arrow && parentShip) {
        arrow->Initialize(arrowDamage, OwnTag(), enemyTarget);
        arrow->source = ShipAI::SourceFrom(parentShip.Get(), DamageKind::Arrow);
        // The increment and the tracking routine belong together: an arrow counted without a
        // tracker would hold its place under the cap until the next activation.
        ++currentArrowCount;
        StartRoutine(TrackArrowLifetime(arrowObject));
    }
    const eng::Vec3 toEnemy = (enemyTarget->position() - origin).Normalized();
    if (alignMuzzleToTarget) AimMuzzle({toEnemy.x, toEnemy.y});
    PlayEffects();
    lastShotDirection = {toEnemy.x, toEnemy.y};
    TriggerShotEvent();
    Log::Info("[ArrowShooter] {0} disparó flecha hacia {1} (Flechas activas: {2})", name(),
              enemyTarget->name(), currentArrowCount);
}

// Takes the reference by value so that the routine owns its copy across frames; it polls once a
// frame until the arrow object is gone, whatever ended it.
eng::TimedRoutine ArrowShooter::TrackArrowLifetime(eng::Ref<eng::GameObject> arrow) {
    while (arrow.Alive()) co_await eng::NextFrame();
    // Activation zeroes the count even if arrows from before are still flying. When such an arrow
    // ends, the clamp keeps the count at 0 instead of letting it fall to -1 and loosen the cap.
    currentArrowCount = std::max(0, currentArrowCount - 1);
}

void ArrowShooter::ApplyRadius() {
    if (detectionCollider) detectionCollider->setRadius(detectionRadius);
}

void ArrowShooter::Activate() {
    Shooter::Activate();
    enemiesInRange.clear();
    currentArrowCount = 0;
    ApplyRadius();
    Log::Info("[ArrowShooter] {0} activado - Radio de detección: {1}", name(), detectionRadius);
}

void ArrowShooter::ActivateForWindow(float seconds) {
    Shooter::ActivateForWindow(seconds);
    enemiesInRange.clear();
    currentArrowCount = 0;
    ApplyRadius();
    Log::Info("[ArrowShooter] {0} activado por {1}s - Radio: {2}", name(), seconds,
              detectionRadius);
}

void ArrowShooter::Deactivate() {
    Shooter::Deactivate();
    StopFiring();
    enemiesInRange.clear();
    Log::Info("[ArrowShooter] {} desactivado", name());
}

void ArrowShooter::DrawDebugGizmos() {
    Shooter::DrawDebugGizmos();
    const eng::Vec2 origin = MuzzlePosition();
    // The list may hold ships destroyed since the last firing turn, hence the check on each
    // reference before its position is read.
    for (auto& enemy : enemiesInRange) {
        if (enemy) WeaponGizmos::Ray(origin, eng::Vec2(enemy->position()), eng::Color::Red());
    }
}

}  // namespace game
