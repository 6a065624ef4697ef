// The ship's rigid body: knockback and launch impulses, velocity, collider and ramming.
#include "game/turns/ShipAI.h"

namespace game {

void ShipAI::FindBody() {}

std::optional<eng::Vec2> ShipAI::BodyVelocity() const {
    return std::nullopt;
}

void ShipAI::ApplyImpulse(eng::Vec2) {}

void ShipAI::DisableCollider() {}

void ShipAI::OnCollisionEnter2D(const eng::Collision2D&) {}

}  // namespace game
