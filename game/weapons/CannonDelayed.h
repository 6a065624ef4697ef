#pragma once
// The broadside cannon: it does not aim and ignores its area. When the attack window ends (or its
// ship dies with the window open) it fires one ball a short delay later, straight outward from the
// ship's centre through the cannon, so cannons on a hull's sides fire once the ship has come to
// rest.
#include "game/weapons/Shooter.h"

namespace game {

class CannonDelayed : public Shooter {
  public:
    // --- authored -----------------------------------------------------------------------
    const eng::ObjectTemplate* projectileTemplate = nullptr;
    int projectileDamage = 25;
    float projectileSpeedOrImpulse = 15.0f;
    float cannonDelay = 0.2f;  // seconds from the end of the window to the shot

    bool HasTriggeredCannon() const { return hasTriggeredCannon; }

    void SetProjectileDamage(int newDamage);
    void SetProjectileSpeed(float newSpeed);
    void SetCannonDelay(float newDelay);

    bool CanShoot() const override { return false; }
    void Shoot(eng::Vec2 targetPosition) override;
    void Activate() override;
    void ActivateForWindow(float seconds) override;
    void Deactivate() override;
    void SetDamage(int damage) override;

  protected:
    void ValidateSetup() override;
    void HandleTargetEntry(eng::Collider2D& other) override;
    void HandleTargetExit(eng::Collider2D& other) override;
    void DrawDebugGizmos() override;

  private:
    eng::TimedRoutine DelayedShot();
    // Outward from the ship's centre through the cannon; the muzzle's up axis without a ship.
    eng::Vec2 FireDirection() const;

    bool hasTriggeredCannon = false;
};

}  // namespace game
