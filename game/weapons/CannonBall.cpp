/*
 * Turns the first valid contact of a flying ball into one hit. Solid and trigger contacts both
 * pass through HandleContact, which filters by layer, ship and side before HitShip deals the
 * damage. LaunchCannonBall is the way in for the cannons: it creates the ball, calls Initialize
 * and then sets the velocity.
 */
#include "game/weapons/CannonBall.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void CannonBall::Awake() {
    rb = GetComponent<eng::Rigidbody2D>();
    assignedDamage = baseDamage;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(sound->onShootCannon);
    // Limits the flight of a ball that never hits anything.
    eng::World::Destroy(&gameObject(), lifeTime);
}

void CannonBall::Initialize(int damage, const std::string& tag) {
    assignedDamage = damage;
    shooterTag = tag;
    // The grace time for the ball's own side is measured from this moment.
    spawnTime = eng::Time::time();
    gameObject().setTag(tag);
    Log::Info("[CannonBall] Inicializada con daño {0} y tag del lanzador '{1}'", damage, tag);
}

void CannonBall::OnCollisionEnter2D(const eng::Collision2D& collision) {
    HandleContact(collision.otherCollider, &collision);
}

void CannonBall::OnTriggerEnter2D(eng::Collider2D& other) {
    // A trigger contact brings no collision data, so HitShip has to work out the push from
    // positions.
    HandleContact(&other, nullptr);
}

void CannonBall::HandleContact(eng::Collider2D* other, const eng::Collision2D* collision) {
    if (hasHit || !other) return;
    // collisionLayers holds one bit per layer, and an object whose bit is not set is ignored.
    if ((collisionLayers & eng::LayerMask::Of(other->gameObject().layer())) == 0) return;
    ShipAI* ship = ShipOnObject(*other);
    if (!ship) return;
    if (SameSide(ship->gameObject().tag(), shooterTag)) {
        const float sinceSpawn = static_cast<float>(eng::Time::time() - spawnTime);
        // With the default grace of 0.2 s, touching a friendly hull 0.15 s after launch leaves the
        // ball flying, while touching one at 0.3 s removes it with no damage or effect.
        if (sinceSpawn <= selfCollisionGraceTime) {
            Log::Info(
                "[CannonBall] Auto-impacto evitado con {0} (tiempo de gracia: "
                "{1:.2f}s)",
                ship->name(), sinceSpawn);
        } else {
            eng::World::Destroy(&gameObject());
        }
        return;
    }
    HitShip(*ship, collision);
    SpawnEffect(impactFX, other->transform().position());
    if (impactAudio) impactAudio->Play();
    // The object stays for another 0.1 s, or longer if destroyOnAnyHit is off. From here on the
    // flag makes it harmless, so one ball never damages two ships.
    hasHit = true;
    if (destroyOnAnyHit) eng::World::Destroy(&gameObject(), 0.1f);
}

void CannonBall::HitShip(ShipAI& ship, const eng::Collision2D* collision) {
    if (SameSide(ship.gameObject().tag(), shooterTag)) {
        Log::Info("[CannonBall] Impacto ignorado - mismo bando ({} vs {})", shooterTag,
                  ship.gameObject().tag());
        return;
    }
    eng::Vec2 direction;
    if (collision && collision->contactCount() > 0) {
        // The contact normal is reversed to give the direction of the push. With no contact point,
        // the line from the ball to the ship is used.
        direction = -collision->GetContact(0).normal;
    } else {
        direction = DirectionTo(transform().position(), ship.transform().position());
    }
    const eng::Rigidbody2D* body = Body();
    // Speed is only logged; the damage is the same for a slow ball and a fast one.
    const float speed = body ? body->velocity().Magnitude() : 0.0f;
    ship.TakeDamage(assignedDamage, direction, knockbackForce, source);
    Log::Info("[CannonBall] Impacto en {0}: {1} de daño (base: {2}, velocidad: {3:.1f})",
              ship.name(), assignedDamage, assignedDamage, speed);
}

eng::GameObject* LaunchCannonBall(const eng::ObjectTemplate& projectileTemplate,
                                  const eng::Transform& muzzle, eng::Vec2 direction, float speed,
                                  int damage, const ShipAI* side) {
    eng::GameObject* ball =
        eng::World::Instantiate(projectileTemplate, muzzle.position(), muzzle.rotation());
    if (CannonBall* cannonBall = ball->GetComponent<CannonBall>(); cannonBall && side) {
        cannonBall->Initialize(damage, side->gameObject().tag());
        cannonBall->source = ShipAI::SourceFrom(side, DamageKind::Cannon);
    }
    // The direction should have length 1, because its length multiplies the speed: (0.6, 0.8) at
    // speed 10 gives (6, 8), which is again 10 long.
    if (auto* body = ball->GetComponent<eng::Rigidbody2D>()) body->setVelocity(direction * speed);
    return ball;
}

}  // namespace game
