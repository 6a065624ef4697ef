#pragma once
// Keeps a decoration (label, bar, shadow) on a rigid body's position without taking its rotation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class FollowPhysicsBody2D : public eng::Component {
  public:
    eng::Ref<eng::Rigidbody2D> body;

  protected:
    void FixedUpdate() override;
    void LateUpdate() override;
};

}  // namespace game
