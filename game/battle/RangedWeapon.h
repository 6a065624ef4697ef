#pragma once
// A weapon whose damage is the ship's ranged stat; the ship sets it whenever its stats change.
// Weapon components implement this next to ShipWeapon.
namespace game {

class RangedWeapon {
  public:
    virtual ~RangedWeapon() = default;
    virtual void SetDamage(int damage) = 0;
};

}  // namespace game
