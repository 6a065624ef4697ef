// The ship's rigid body: knockback and launch impulses, velocity, collider and ramming.
#include <fmt/format.h>

#include "engine/core/ComponentCast.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/ShipUnit.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"

namespace game {

using eng::Log;

// Finds and pushes the ship's rigid body and settles what happens when two ships touch.
// OnCollisionEnter2D treats a contact from this ship's side only: a ship with another tag may hurt
// it through TakeDamage, while one with the same tag just pushes it away. After ram damage,
// lastHit_ closes the handler for a short while. A ship without a body is allowed: its velocity is
// empty and impulses are dropped.
void ShipAI::FindBody() {
    if (!rb) rb = gameObject().GetComponentInChildren<eng::Rigidbody2D>(true);
}

std::optional<eng::Vec2> ShipAI::BodyVelocity() const {
    const eng::Rigidbody2D* body = rb.Get();
    if (!body) return std::nullopt;
    return body->velocity();
}

void ShipAI::ApplyImpulse(eng::Vec2 impulse) {
    if (eng::Rigidbody2D* body = rb.Get()) {
        // Wakes the body first, so that a ship at rest takes part in the simulation again when the
        // impulse arrives.
        body->WakeUp();
        body->AddForce(impulse, eng::ForceMode2D::Impulse);
    }
}

void ShipAI::DisableCollider() {
    // The hull: every solid collider on the ship itself (weapon areas are triggers on children).
    for (const auto& component : gameObject().components()) {
        auto* collider = eng::ComponentCast<eng::Collider2D>(component.get());
        if (collider && !collider->IsDestroyPending() && !collider->isTrigger())
            collider->SetEnabled(false);
    }
}

void ShipAI::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // lastHit_ is the end of the pause, not the moment of the hit.
    if (eng::Time::time() <= lastHit_) return;
    eng::GameObject* other = collision.gameObject;
    if (!other || other->layer() != eng::Layers::NameToLayer("Ship")) return;
    ShipAI* otherShip = other->GetComponent<ShipAI>();
    // Wrecks are out of the fight: they neither deal nor take ram damage.
    if (!otherShip || dying_ || otherShip->IsDying()) return;

    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnGenericHit();
    const float impact = collision.relativeVelocity.Magnitude();
    Log::Info("impactVelocity = {}", impact);
    const float knockback = KnockbackForSpeed(impact);

    // Tags tell the sides apart here. Damage is only ever applied to this ship, with its strength
    // read from the other one.
    if (gameObject().tag() != other->tag()) {
        // The acting side deals ram damage and takes none.
        if (IsShipFromActiveTeam(this)) return;
        int damage = collisionDamageBase;
        if (const ShipUnit* rammer = other->GetComponent<ShipUnit>()) {
            damage = rammer->MeleeDamage();
            Log::Info("[ShipAI] Usando MeleeDamage: {} del atacante {}", damage, other->name());
        } else {
            Log::Warning("[ShipAI] No se encontró ShipUnit en el atacante, usando daño base: {}",
                         damage);
        }
        // Points from the rammer to this ship, so the knockback drives them apart. A rammer at (2,
        // 0) and this ship at (5, 4) give (3, 4), which TakeDamage normalises to (0.6, 0.8).
        const eng::Vec2 direction =
            eng::Vec2(transform().position()) - eng::Vec2(other->transform().position());
        TakeDamage(damage, direction, knockback, SourceFrom(otherShip, DamageKind::Ram));
        // Ram damage at time 10.0 with the default 0.1 shuts out contacts up to and including
        // 10.1, so one ramming that touches several times hurts once.
        lastHit_ = eng::Time::time() + offSetHitTime;
        Log::Info(
            "[ShipAI] Colisión entre {} y {}. Daño aplicado: {}, Knockback: {:.2f} (velocidad: "
            "{:.2f}/{})",
            gameObject().name(), other->name(), damage, knockback, impact, maxImpactVelocity);
    } else if (knockback > 0) {
        // Two ships of one side push each other apart.
        const eng::Vec2 away =
            eng::Vec2(transform().position()) - eng::Vec2(other->transform().position());
        // A friendly bump counts as an outside push too, so a fall after it is not put down to the
        // ship's own launch.
        pushedSinceLaunch_ = true;
        ApplyImpulse(away.Normalized() * knockback);
    }
}

}  // namespace game
