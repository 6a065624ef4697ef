/*
 * Runs a bomb from drop to blast. Start begins the countdown routine, which ends in Explode;
 * ForceExplode reaches the same place early by cancelling that routine. Explode does its work
 * once, guarded by hasExploded, and then removes the object after a short delay. Initialize should
 * come before the blast, because the damage and the side to spare are read only then.
 */
#include "game/weapons/Bomb.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void Bomb::Awake() {
    assignedDamage = baseDamage;
    spawnTime = eng::Time::time();
    // An upper limit on the bomb's life, counted from Awake. explosionTimer has to stay below
    // maxLifeTime, as 3 s does against 10 s by default, or the object is removed before it can
    // explode.
    eng::World::Destroy(&gameObject(), maxLifeTime);
}

void Bomb::Initialize(int damage, const std::string& tag) {
    assignedDamage = damage;
    shooterTag = tag;
    spawnTime = eng::Time::time();
    gameObject().setTag(tag);
    Log::Info(
        "[Bomb] Inicializada con daño {0} y tag del lanzador '{1}'. Explosión en "
        "{2}s",
        damage, tag, explosionTimer);
}

void Bomb::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(sound->onDropBomb);
    countdown = StartRoutine(Countdown());
    if (warningParticles) warningParticles->Play();
}

eng::TimedRoutine Bomb::Countdown() {
    co_await eng::WaitForSeconds(explosionTimer);
    // The routine is about to finish, so its handle is dropped before the blast and no later call
    // tries to stop it.
    countdown = {};
    Explode();
}

void Bomb::ForceExplode() {
    if (hasExploded) return;
    if (countdown) StopRoutine(countdown);
    countdown = {};
    Explode();
}

void Bomb::SetExplosionTimer(float newTimer) {
    // The countdown reads this value when it starts, so a change made afterwards does not move a
    // blast already being timed.
    explosionTimer = std::max(newTimer, 0.1f);
    Log::Info("[Bomb] Timer de explosión configurado a: {0}s", explosionTimer);
}

void Bomb::SetExplosionRadius(float newRadius) {
    explosionRadius = std::max(newRadius, 0.1f);
    Log::Info("[Bomb] Radio de explosión configurado a: {0}", explosionRadius);
}

void Bomb::SetExplosionDamage(int newDamage) {
    assignedDamage = newDamage;
    Log::Info("[Bomb] Daño de explosión configurado a: {0}", assignedDamage);
}

void Bomb::Explode() {
    if (hasExploded) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnExplodeBomb();
    // The object lives on for 0.2 s after the blast, and this flag turns away a ForceExplode made
    // in that time.
    hasExploded = true;
    const eng::Vec3 p = transform().position();
    const eng::Vec2 c{p.x, p.y};
    // The effect takes the bomb's x and y but a fixed depth of -2, whatever the bomb's own z.
    SpawnEffect(explosionFX, {c.x, c.y, -2.0f});
    if (explosionAudio) explosionAudio->Play();
    if (warningParticles) warningParticles->Stop();

    int affected = 0;
    for (eng::Collider2D* collider :
         eng::Physics2D::OverlapCircleAll(c, explosionRadius, shipLayerMask)) {
        ShipAI* ship = ShipOnObject(*collider);
        if (!ship || SameSide(ship->gameObject().tag(), shooterTag)) continue;
        eng::Vec2 d = DirectionTo(c, ship->transform().position());
        // A ship almost on top of the bomb gives no usable direction. The test is on the squared
        // length, so 0.01 means shorter than 0.1, and such a ship is pushed a random way instead.
        if (d.SqrMagnitude() < 0.01f) d = RandomDirection();
        ship->TakeDamage(assignedDamage, d, knockbackForce, source);
        Log::Info("[Bomb] Explosión aplicó {0} daño a {1}", assignedDamage, ship->name());
        ++affected;
    }
    Log::Info("[Bomb] Explosión en ({0:.2f}, {1:.2f}) afectó a {2} barcos enemigos", c.x, c.y,
              affected);
    eng::World::Destroy(&gameObject(), 0.2f);
}

}  // namespace game
