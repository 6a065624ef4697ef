#pragma once
// The one way harm reaches a ship: rams, projectiles, shockwaves, rocks and cliffs all call these.
// Each hit says where it came from, so a sinking can be explained and damage numbers coloured.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/Team.h"

namespace game {

enum class DamageKind { Unknown, Ram, Arrow, Bomb, Cannon, Shockwave, Rock, Cliff };

// Short lower-case name of a kind ("ram", "arrow", ... "cliff").
const char* DamageKindName(DamageKind kind);

struct DamageSource {
    DamageKind kind = DamageKind::Unknown;
    Team dealer = Team::None;              // the side that dealt it; None for the map's hazards
    std::string dealerName;                // the dealing ship's name; empty for hazards
    eng::Ref<eng::GameObject> dealerShip;  // the dealing ship while it exists
};

class Damageable {
  public:
    virtual ~Damageable() = default;
    // `hitDirection` is the push direction (any length, normalised here); `knockbackImpulse` <= 0
    // means no push. Does not check whether the ship is already dead.
    virtual void TakeDamage(int amount, eng::Vec2 hitDirection, float knockbackImpulse,
                            const DamageSource& source) = 0;
    void TakeDamage(int amount, eng::Vec2 hitDirection, float knockbackImpulse) {
        TakeDamage(amount, hitDirection, knockbackImpulse, DamageSource{});
    }
    // Instant death by falling off a cliff; the cliff plays the fall itself.
    virtual void TakeDamageCliff() = 0;
    virtual bool IsAlive() const = 0;
};

}  // namespace game
