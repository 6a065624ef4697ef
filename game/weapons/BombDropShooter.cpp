/*
 * Drops bombs in timed groups through one routine, ExecuteBombDrop, which is started by the
 * opening of a window, by a target entering or by a direct Shoot. hasTriggeredDrop is the lock
 * they share: it is set before the first wait and released shortly after the last bomb, so a start
 * made in between returns at once. Each bomb gets its damage, side and source right after it is
 * created.
 */
#include "game/weapons/BombDropShooter.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/WeaponGizmos.h"

namespace game {

using eng::Log;

void BombDropShooter::SetBombDamage(int newDamage) {
    bombDamage = newDamage;
    Log::Info("[BombDropShooter] Daño de bomba configurado a: {0} en {1}", bombDamage, name());
}

void BombDropShooter::SetBombCount(int newCount) {
    // A drop has at least one bomb; 0 or a negative count becomes 1.
    bombCount = std::max(newCount, 1);
    Log::Info("[BombDropShooter] Cantidad de bombas configurada a: {0} en {1}", bombCount, name());
}

void BombDropShooter::SetDropDelay(float newDelay) {
    // Zero is allowed and makes the first bomb fall without a wait.
    dropDelay = std::max(newDelay, 0.0f);
    Log::Info("[BombDropShooter] Delay de drop configurado a: {0} en {1}", dropDelay, name());
}

void BombDropShooter::SetSpawnPoint(eng::Transform* newSpawnPoint) {
    spawnPoint = newSpawnPoint;
    Log::Info("[BombDropShooter] Spawn point configurado en {}", name());
}

void BombDropShooter::SetDamage(int damage) {
    SetBombDamage(damage);
}

void BombDropShooter::InitializeComponents() {
    Shooter::InitializeComponents();
    if (!spawnPoint) {
        // Runs after the base step so that the fallback copies the muzzle as that step left it.
        // The muzzle may itself be unset, which is why ValidateSetup and DropOneBomb test
        // spawnPoint again.
        spawnPoint = muzzle;
        Log::Warning("[BombDropShooter] SpawnPoint no asignado en {}, usando muzzle.", name());
    }
}

void BombDropShooter::ValidateSetup() {
    Shooter::ValidateSetup();
    if (!bombTemplate) Log::Error("[BombDropShooter] bombTemplate no asignado en {}", name());
    if (!spawnPoint) Log::Warning("[BombDropShooter] SpawnPoint no asignado en {}.", name());
}

void BombDropShooter::HandleTargetEntry(eng::Collider2D& other) {
    if (!CanShoot() || !IsValidTarget(&other)) return;
    // With oneDropPerTargetEntry set, a target already remembered does not cause another drop.
    if (oneDropPerTargetEntry && HasShotAt(other)) return;
    StartRoutine(ExecuteBombDrop());
    // Remembered even when another drop in progress turns this one away.
    if (oneDropPerTargetEntry) RememberShot(other);
}

void BombDropShooter::Shoot(eng::Vec2) {
    StartRoutine(ExecuteBombDrop());
}

// With dropDelay 0.1, dropInterval 0.2 and three bombs, they fall at about 0.1, 0.3 and 0.5 s. The
// cooldown starts with the last one, and the lock opens at about 0.6 s.
eng::TimedRoutine BombDropShooter::ExecuteBombDrop() {
    if (hasTriggeredDrop) co_return;
    hasTriggeredDrop = true;
    if (dropDelay > 0) co_await eng::WaitForSeconds(dropDelay);
    for (int i = 0; i < bombCount; ++i) {
        DropOneBomb();
        // No wait follows the last bomb, so the effects, cooldown and shot event come straight
        // after it. They happen once per drop, not once per bomb.
        if (i < bombCount - 1 && dropInterval > 0) co_await eng::WaitForSeconds(dropInterval);
    }
    PlayEffects();
    StartCooldown();
    TriggerShotEvent();
    Log::Info("[BombDropShooter] {0} completó drop de {1} bomba(s)", name(), bombCount);
    co_await eng::WaitForSeconds(0.1f);
    hasTriggeredDrop = false;
}

void BombDropShooter::DropOneBomb() {
    if (!bombTemplate || !spawnPoint) {
        Log::Error(
            "[BombDropShooter] No se puede soltar bomba en {}: falta bombTemplate o spawnPoint",
            name());
        return;
    }
    const eng::Vec3 at = spawnPoint->position();
    // Unparented: the bomb stays where it fell while the ship sails on.
    eng::GameObject* bombObject =
        eng::World::Instantiate(*bombTemplate, at, spawnPoint->rotation());
    // The tag and source come from the parent ship; without one the bomb is still dropped but
    // keeps its template's tag and damage.
    if (parentShip) {
        bombObject->setTag(OwnTag());
        if (Bomb* bomb = bombObject->GetComponent<Bomb>()) {
            bomb->Initialize(bombDamage, OwnTag());
            bomb->source = ShipAI::SourceFrom(parentShip.Get(), DamageKind::Bomb);
        }
    }
    // Bombs are not aimed, so the recorded direction is a fixed downward one.
    lastShotDirection = {0, -1};
    Log::Info("[BombDropShooter] {0} dropeó bomba en ({1:.2f}, {2:.2f}, {3:.2f})", name(), at.x,
              at.y, at.z);
}

void BombDropShooter::Activate() {
    Shooter::Activate();
    hasTriggeredDrop = false;
}

void BombDropShooter::ActivateForWindow(float seconds) {
    Shooter::ActivateForWindow(seconds);
    // Has to be cleared before the drop below is started, since ExecuteBombDrop returns at once
    // while the flag is set.
    hasTriggeredDrop = false;
    // Asked after the base class has opened the window, so the answer reflects the new state. This
    // drop needs no target.
    if (CanShoot()) {
        StartRoutine(ExecuteBombDrop());
        Log::Info(
            "[BombDropShooter] {0} dropeó bomba inmediatamente al activarse por ventana de {1}s",
            name(), seconds);
    }
}

void BombDropShooter::DrawDebugGizmos() {
    Shooter::DrawDebugGizmos();
    if (spawnPoint) {
        WeaponGizmos::Sphere(eng::Vec2(spawnPoint->position()), 0.2f, eng::Color::Yellow());
    }
}

}  // namespace game
