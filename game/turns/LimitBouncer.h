#pragma once
// A field wall that sends ships back into play with a clean mirror bounce, as a solid wall (on
// contact) or a trigger wall (on entry).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody2D;
class Collider2D;
}  // namespace eng

namespace game {

class LimitBouncer : public eng::Component {
  public:
    uint32_t bounceLayers = eng::LayerMask::kAll;
    float bounceMultiplier = 1.0f;
    float extraBoost = 0.0f;
    float minBounceSpeed = 0.0f;
    float bounceCooldown = 0.02f;  // game time between two contact bounces of this wall, s
    bool zeroAngular = true;
    bool showDebugInfo = true;

    static bool IsInLayerMask(int layer, uint32_t mask);
    // Mirror of velocity v on a surface with normal n, with the wall's speed rule applied.
    eng::Vec2 BounceVelocity(eng::Vec2 v, eng::Vec2 n) const;

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

  protected:
    void Awake() override;

  private:
    void Bounce(eng::Rigidbody2D& body, eng::Vec2 v, eng::Vec2 n);

    eng::Ref<eng::Rigidbody2D> myRb_;
    eng::Ref<eng::Collider2D> myCol_;
    double lastBounceTime_ = 0;
    bool hasBounced_ = false;
};

}  // namespace game
