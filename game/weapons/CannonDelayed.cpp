/*
 * Fires a single cannon ball when the weapon is switched off, not while it is on. Activation only
 * arms it; Deactivate then starts DelayedShot, which disarms the weapon, waits cannonDelay and
 * launches along the line from the ship through the cannon. hasTriggeredCannon marks a shot in
 * progress, so a second Deactivate in that time does not start another.
 */
#include "game/weapons/CannonDelayed.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/CannonBall.h"
#include "game/weapons/WeaponGizmos.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void CannonDelayed::SetProjectileDamage(int newDamage) {
    projectileDamage = newDamage;
    Log::Info("[CannonDelayed] Daño de proyectil configurado a: {0} en {1}", projectileDamage,
              name());
}

void CannonDelayed::SetProjectileSpeed(float newSpeed) {
    // The floor keeps the speed positive, so a ball always leaves the muzzle.
    projectileSpeedOrImpulse = std::max(newSpeed, 0.1f);
    Log::Info("[CannonDelayed] Velocidad de proyectil configurada a: {0} en {1}",
              projectileSpeedOrImpulse, name());
}

void CannonDelayed::SetCannonDelay(float newDelay) {
    cannonDelay = std::max(newDelay, 0.0f);
    Log::Info("[CannonDelayed] Delay de cañón configurado a: {0} en {1}", cannonDelay, name());
}

void CannonDelayed::SetDamage(int damage) {
    SetProjectileDamage(damage);
}

void CannonDelayed::ValidateSetup() {
    Shooter::ValidateSetup();
    if (!projectileTemplate)
        Log::Error("[CannonDelayed] projectileTemplate no asignado en {}", name());
}

// Targets and direct calls have no effect on this weapon; the empty overrides replace the base
// reactions, leaving Deactivate as the only trigger.
void CannonDelayed::HandleTargetEntry(eng::Collider2D&) {}
void CannonDelayed::HandleTargetExit(eng::Collider2D&) {}
void CannonDelayed::Shoot(eng::Vec2) {}

void CannonDelayed::Activate() {
    Shooter::Activate();
    hasTriggeredCannon = false;
}

void CannonDelayed::ActivateForWindow(float seconds) {
    Shooter::ActivateForWindow(seconds);
    hasTriggeredCannon = false;
}

void CannonDelayed::Deactivate() {
    // A weapon that is not active, or whose shot is already under way, is simply shut down.
    // Otherwise the shot routine takes over, and BaseDeactivate is not called on that path.
    if (!isActive || hasTriggeredCannon) {
        BaseDeactivate();
        return;
    }
    StartRoutine(DelayedShot());
}

eng::Vec2 CannonDelayed::FireDirection() const {
    // Points outward from the ship: with the ship at (2, 1) and the cannon at (2, 3) the shot goes
    // straight up. The cannon must therefore sit away from the ship's own position.
    if (parentShip) return DirectionTo(parentShip->transform().position(), transform().position());
    Log::Warning("[CannonDelayed] No se encontró parentShip, usando dirección del muzzle en {}",
                 name());
    const eng::Vec3 up = muzzle ? muzzle->up() : transform().up();
    return eng::Vec2(up.x, up.y).Normalized();
}

eng::TimedRoutine CannonDelayed::DelayedShot() {
    // Set before the first wait, so that a Deactivate arriving during the delay sees it.
    hasTriggeredCannon = true;
    // These two lines do the closing down that this path needs, since it bypasses BaseDeactivate.
    SetArmed(false);
    shotTargets.clear();
    Log::Info("[CannonDelayed] {0} iniciando disparo en {1} segundos", name(), cannonDelay);
    if (cannonDelay > 0) co_await eng::WaitForSeconds(cannonDelay);
    if (!projectileTemplate) {
        Log::Error("[CannonDelayed] projectileTemplate no asignado en {}, no se dispara", name());
    } else {
        // Worked out after the delay, so a ship that moves or turns while the shot is pending
        // fires along its new line.
        const eng::Vec2 d = FireDirection();
        if (alignMuzzleToTarget) AimMuzzle(d);
        LaunchCannonBall(*projectileTemplate, muzzle ? *muzzle : transform(), d,
                         projectileSpeedOrImpulse, projectileDamage, ParentShip());
        lastShotDirection = d;
        PlayEffects();
        TriggerShotEvent();
        Log::Info(
            "[CannonDelayed] {0} disparó cañonazo en dirección padre->cañón: ({1:.2f}, {2:.2f})",
            name(), d.x, d.y);
    }
    // Reached whether or not a ball was launched, so a missing template does not leave the shot
    // marked as pending.
    hasTriggeredCannon = false;
    Log::Info("[CannonDelayed] {} disparo completado y desactivado", name());
}

void CannonDelayed::DrawDebugGizmos() {
    Shooter::DrawDebugGizmos();
    // Without a parent ship FireDirection logs a warning, and drawing would repeat it at each
    // call.
    if (parentShip) {
        const eng::Vec2 from = transform().position();
        WeaponGizmos::Ray(from, from + FireDirection() * 2.0f, eng::Color::Blue());
    }
}

}  // namespace game
