#pragma once
// The area weapon: when the attack window ends (or its ship dies with the window open) it
// releases, after a short delay, one circular wave around its muzzle that damages enemy ships and
// pushes every ship inside away from the centre, allies too but without damage. During the window
// it only signals (muzzle effects and cooldown) when targets enter its area.
#include <vector>

#include "engine/core/Ref.h"
#include "game/weapons/Shooter.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class ShockwaveShooter : public Shooter {
  public:
    // --- authored -----------------------------------------------------------------------
    int shockwaveDamage = 30;
    float shockwaveRadius = 5.0f;
    float pushForce = 25.0f;
    // The wave's visuals, moved to the centre and played at release; empty counts as missing.
    std::vector<eng::Ref<eng::ParticleSystem>> shockwaveParticles;
    bool affectAllies = true;
    bool affectEnemies = true;
    float shockwaveDelay = 0.1f;  // seconds from the end of the window to the wave

    bool HasTriggeredShockwave() const { return hasTriggeredShockwave; }

    void SetShockwaveDamage(int newDamage);
    void SetShockwaveRadius(float newRadius);
    void SetPushForce(float newForce);

    void Shoot(eng::Vec2 targetPosition) override;
    void Activate() override;
    void Deactivate() override;
    void SetDamage(int damage) override;

  protected:
    void ValidateSetup() override;
    void DrawDebugGizmos() override;

  private:
    eng::TimedRoutine WaveRoutine();
    void ReleaseWave();
    bool ShouldAffect(const ShipAI& ship) const;
    void ApplyWave(ShipAI& ship, eng::Vec2 center);

    bool hasTriggeredShockwave = false;
};

}  // namespace game
