#pragma once
// The one way harm reaches a ship: rams, projectiles, shockwaves, rocks and cliffs all call these.
#include "engine/core/Math.h"

namespace game {

class Damageable {
  public:
    virtual ~Damageable() = default;
    // `hitDirection` is the push direction (any length, normalised here); `knockbackImpulse` <= 0
    // means no push. Does not check whether the ship is already dead.
    virtual void TakeDamage(int amount, eng::Vec2 hitDirection, float knockbackImpulse) = 0;
    // Instant death by falling off a cliff; the cliff plays the fall itself.
    virtual void TakeDamageCliff() = 0;
    virtual bool IsAlive() const = 0;
};

}  // namespace game
