#pragma once
// The aimed cannon: fires a ball at each valid target that enters its area while the attack window
// is open, at most once per target per window and no faster than its cooldown. It aims at where
// the target is when it fires and does not lead.
#include "game/weapons/Shooter.h"

namespace game {

class CannonShooter2D : public Shooter {
  public:
    // --- authored -----------------------------------------------------------------------
    const eng::ObjectTemplate* projectileTemplate = nullptr;  // a body carrying a CannonBall
    int projectileDamage = 25;
    float projectileSpeedOrImpulse = 15.0f;  // the ball's initial speed

    void SetProjectileDamage(int newDamage);

    bool CanShoot() const override;
    void Shoot(eng::Vec2 targetPosition) override;
    void SetDamage(int damage) override;

  protected:
    void ValidateSetup() override;
};

}  // namespace game
