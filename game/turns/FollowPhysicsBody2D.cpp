/*
 * Takes the followed body's x and y at the physics step, with z set to 0, and resets the rotation
 * in each late update.
 */
#include "game/turns/FollowPhysicsBody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void FollowPhysicsBody2D::FixedUpdate() {
    if (const eng::Rigidbody2D* followed = body.Get()) {
        const eng::Vec2 p = followed->position();
        transform().setPosition({p.x, p.y, 0});
    }
}

void FollowPhysicsBody2D::LateUpdate() {
    transform().setRotation(eng::Quat::Identity());
}

}  // namespace game
