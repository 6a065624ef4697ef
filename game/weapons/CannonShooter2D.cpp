/*
 * Turns a target point into a cannon shot: one direction is worked out, and it aims the muzzle,
 * launches the ball and is kept as the last shot. Shoot does not ask CanShoot itself, so a caller
 * that wants its checks has to make them first.
 */
#include "game/weapons/CannonShooter2D.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/weapons/CannonBall.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void CannonShooter2D::SetProjectileDamage(int newDamage) {
    projectileDamage = newDamage;
    Log::Info("[CannonShooter2D] Daño de proyectil configurado a: {0} en {1}", projectileDamage,
              name());
}

void CannonShooter2D::SetDamage(int damage) {
    SetProjectileDamage(damage);
}

bool CannonShooter2D::CanShoot() const {
    return Shooter::CanShoot() && projectileTemplate;
}

void CannonShooter2D::ValidateSetup() {
    Shooter::ValidateSetup();
    // The cast gives null for a missing collider or another shape, so only a box that is not a
    // trigger is warned about.
    if (auto* box = dynamic_cast<eng::BoxCollider2D*>(TriggerCollider());
        box && !box->isTrigger()) {
        Log::Warning("[CannonShooter2D] El BoxCollider2D de {} debe estar marcado como Trigger.",
                     name());
    }
    if (!projectileTemplate)
        Log::Error("[CannonShooter2D] projectileTemplate no asignado en {}", name());
}

void CannonShooter2D::Shoot(eng::Vec2 targetPosition) {
    const eng::Vec2 d = DirectionTo(MuzzlePosition(), targetPosition);
    if (alignMuzzleToTarget) AimMuzzle(d);
    // Without a template or a muzzle only the ball is left out; the effects, cooldown and event
    // below still happen.
    if (projectileTemplate && muzzle) {
        LaunchCannonBall(*projectileTemplate, *muzzle, d, projectileSpeedOrImpulse,
                         projectileDamage, ParentShip());
    }
    lastShotDirection = d;
    PlayEffects();
    StartCooldown();
    TriggerShotEvent();
    Log::Info("[CannonShooter2D] {0} disparó hacia ({1:.2f}, {2:.2f})", name(), targetPosition.x,
              targetPosition.y);
}

}  // namespace game
