#pragma once
// What a ship needs from each weapon it carries: open and close the attack window, and the
// aiming marker shown while the ship is dragged. Weapons (Shooter and its kinds) derive from this.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ShipWeapon : public eng::Component {
  public:
    // Arms the weapon, and disarms it `seconds` of scaled time later.
    virtual void ActivateForWindow(float seconds) = 0;
    virtual void Deactivate() = 0;

    // Optional aiming marker, shown from drag start to release of a human drag.
    eng::Ref<eng::GameObject> shadowTarget;
};

}  // namespace game
