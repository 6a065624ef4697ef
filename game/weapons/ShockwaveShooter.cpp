/*
 * Runs a weapon that strikes as it is disarmed. While armed, targets only make it signal through
 * Shoot; Deactivate then starts WaveRoutine, which waits, calls ReleaseWave and finishes with the
 * base disarming. ReleaseWave gathers the colliders in the circle, drops its own ship's, filters
 * the rest with ShouldAffect and passes them to ApplyWave. hasTriggeredShockwave marks a pending
 * wave, so that another Deactivate does not start a second one.
 */
#include "game/weapons/ShockwaveShooter.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponGizmos.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void ShockwaveShooter::SetShockwaveDamage(int newDamage) {
    shockwaveDamage = newDamage;
    Log::Info("[ShockwaveShooter] Daño de shockwave configurado a: {0} en {1}", shockwaveDamage,
              name());
}

void ShockwaveShooter::SetShockwaveRadius(float newRadius) {
    // Zero and negative radii are raised to 0.1, so the circle never vanishes: -2 becomes 0.1.
    shockwaveRadius = std::max(newRadius, 0.1f);
    Log::Info("[ShockwaveShooter] Radio de shockwave configurado a: {0} en {1}", shockwaveRadius,
              name());
}

void ShockwaveShooter::SetPushForce(float newForce) {
    pushForce = std::max(newForce, 0.0f);
    Log::Info("[ShockwaveShooter] Fuerza de empuje configurada a: {0} en {1}", pushForce, name());
}

// The base version only logs, so this override is what lets a caller that knows just the general
// weapon interface change the wave's damage.
void ShockwaveShooter::SetDamage(int damage) {
    SetShockwaveDamage(damage);
}

void ShockwaveShooter::ValidateSetup() {
    Shooter::ValidateSetup();
    if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(TriggerCollider());
        circle && !circle->isTrigger()) {
        Log::Warning(
            "[ShockwaveShooter] El CircleCollider2D de {} debe estar marcado como Trigger.",
            name());
    }
    if (shockwaveParticles.empty()) {
        Log::Warning("[ShockwaveShooter] ShockwaveParticles no asignado en {}.", name());
    }
}

void ShockwaveShooter::Shoot(eng::Vec2 targetPosition) {
    lastShotDirection = DirectionTo(MuzzlePosition(), targetPosition);
    PlayEffects();
    StartCooldown();
    // OnShot is raised here, for the signal; the release of the wave does not raise it.
    TriggerShotEvent();
    Log::Info("[ShockwaveShooter] {0} preparado para shockwave hacia ({1:.2f}, {2:.2f})", name(),
              targetPosition.x, targetPosition.y);
}

void ShockwaveShooter::Activate() {
    Shooter::Activate();
    hasTriggeredShockwave = false;
}

// Disarmed, it only repeats the base disarming. Armed with no wave pending, it starts the routine
// and stays armed until the wave is out. Called again during the delay, it disarms at once, yet
// the running routine still releases its wave.
void ShockwaveShooter::Deactivate() {
    if (!isActive || hasTriggeredShockwave) {
        BaseDeactivate();
        return;
    }
    StartRoutine(WaveRoutine());
}

eng::TimedRoutine ShockwaveShooter::WaveRoutine() {
    hasTriggeredShockwave = true;  // still armed while the wave is pending
    if (shockwaveDelay > 0) co_await eng::WaitForSeconds(shockwaveDelay);
    ReleaseWave();
    BaseDeactivate();
    // Cleared only after isActive is false; the other way round, a Deactivate in between could
    // start another wave.
    hasTriggeredShockwave = false;
}

// Without a parent ship there is no tag to compare, so every ship is affected and both switches
// are ignored.
bool ShockwaveShooter::ShouldAffect(const ShipAI& ship) const {
    if (!parentShip) return true;
    if (ship.gameObject().tag() == OwnTag()) return affectAllies;
    return affectEnemies;
}

void ShockwaveShooter::ReleaseWave() {
    const eng::Vec3 p = muzzle ? muzzle->position() : transform().position();
    const eng::Vec2 c{p.x, p.y};
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnShootPulse();
    for (auto& particles : shockwaveParticles) {
        if (!particles) continue;
        particles->transform().setPosition({c.x, c.y, 0});
        particles->Play();
    }
    PlayEffects();

    // Everything under the topmost ancestor is this weapon's own ship.
    const eng::Transform* ownRoot = transform().root();
    int affected = 0;
    for (eng::Collider2D* collider :
         eng::Physics2D::OverlapCircleAll(c, shockwaveRadius, targetLayers)) {
        if (collider->transform().IsChildOf(ownRoot)) continue;
        ShipAI* ship = ShipOnObject(*collider);
        if (!ship || !ShouldAffect(*ship)) continue;
        ApplyWave(*ship, c);
        ++affected;
    }
    Log::Info("[ShockwaveShooter] {0} ejecutó shockwave afectando {1} barcos", name(), affected);
}

void ShockwaveShooter::ApplyWave(ShipAI& ship, eng::Vec2 center) {
    eng::Vec2 d = DirectionTo(center, ship.transform().position());
    // A length under 0.1 gives no usable direction, as when a ship sits right on the centre; a
    // random one still lets it be pushed.
    if (d.SqrMagnitude() < 0.01f) d = RandomDirection();
    const bool ally = parentShip && ship.gameObject().tag() == OwnTag();
    // An ally is passed through the same call with 0 damage, because the call also carries the
    // push.
    ship.TakeDamage(ally ? 0 : shockwaveDamage, d, pushForce,
                    ShipAI::SourceFrom(parentShip.Get(), DamageKind::Shockwave));
    Log::Info("[ShockwaveShooter] Shockwave aplicó {0} daño a {1}", shockwaveDamage, ship.name());
}

void ShockwaveShooter::DrawDebugGizmos() {
    Shooter::DrawDebugGizmos();
    // The base outline shows the detection area; this circle shows the wave's reach, which may
    // differ.
    WeaponGizmos::Circle(MuzzlePosition(), shockwaveRadius, eng::Color(1, 0.5f, 0, 1));
}

}  // namespace game
