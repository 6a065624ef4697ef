/*
 * Turns contacts with ships into damage and a push away from the rock. Solid collisions and
 * trigger entries both end in HandleContact, which filters the other object, finds its ship and
 * consults shipCooldowns before hurting it. Update only sweeps out entries that have run out.
 */
#include "game/weapons/RockHazard2D.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void RockHazard2D::Awake() {
    rockCollider = GetComponent<eng::Collider2D>();
    if (!rockCollider) Log::Warning("[RockHazard2D] {} no tiene Collider2D", name());
}

void RockHazard2D::Update() {
    if (eng::Time::frameCount() % kCleanupFrames != 0) return;
    const double now = eng::Time::time();
    // HandleContact blocks while now is less than the stored time, so an entry at or before now no
    // longer blocks and dropping it changes no outcome.
    std::erase_if(shipCooldowns, [now](const auto& entry) { return entry.second <= now; });
}

void RockHazard2D::SetDamage(int newDamage) {
    // A negative value becomes 0, so a rock can't heal a ship.
    damage = std::max(newDamage, 0);
    if (debugMessages) {
        Log::Info("[RockHazard2D] {0} daño cambiado a {1}", name(), damage);
    }
}

void RockHazard2D::SetKnockback(float newKnockback) {
    knockbackImpulse = std::max(newKnockback, 0.0f);
    if (debugMessages) {
        Log::Info("[RockHazard2D] {0} knockback cambiado a {1}", name(), knockbackImpulse);
    }
}

void RockHazard2D::ClearAllCooldowns() {
    shipCooldowns.clear();
    if (debugMessages) Log::Info("[RockHazard2D] {} cooldowns limpiados", name());
}

void RockHazard2D::OnCollisionEnter2D(const eng::Collision2D& collision) {
    HandleContact(collision.otherCollider, &collision);
}

void RockHazard2D::OnTriggerEnter2D(eng::Collider2D& other) {
    HandleContact(&other, nullptr);
}

void RockHazard2D::HandleContact(eng::Collider2D* other, const eng::Collision2D* collision) {
    if (!other) return;
    const eng::GameObject& object = other->gameObject();
    if ((shipLayerMask & eng::LayerMask::Of(object.layer())) == 0) return;
    // The tag is read from the object that carries the collider, not from the ship found above it.
    if (object.tag() == eng::kUntagged) return;
    ShipAI* ship = ShipInParents(*other);
    if (!ship) return;
    // The address serves only as a key and is not followed later, so an entry may outlive its
    // ship.
    const auto key = reinterpret_cast<uintptr_t>(&ship->gameObject());
    const double now = eng::Time::time();
    if (auto it = shipCooldowns.find(key); it != shipCooldowns.end() && now < it->second) return;
    // A trigger entry carries no relative velocity and so skips the minimum speed. A solid touch
    // that is too slow leaves here without starting a cooldown.
    if (collision && minRelativeSpeed > 0 &&
        collision->relativeVelocity.Magnitude() < minRelativeSpeed) {
        return;
    }
    const eng::Vec2 direction = DirectionTo(transform().position(), ship->transform().position());
    ship->TakeDamage(damage, direction, knockbackImpulse,
                     ShipAI::SourceFrom(nullptr, DamageKind::Rock));
    if (debugMessages) {
        Log::Info("[RockHazard2D] {0} dañó a {1}: {2} daño, knockback {3}", name(), ship->name(),
                  damage, knockbackImpulse);
    }
    // A hit at 10.0 s with a cooldown of 0.1 s shuts this ship out until 10.1 s; other ships have
    // their own entries.
    shipCooldowns[key] = now + hitCooldown;
}

}  // namespace game
