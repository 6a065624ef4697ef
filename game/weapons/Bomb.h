#pragma once
// A timed bomb: it lies where it was dropped, shows a warning effect, and after its countdown
// explodes once, damaging and pushing every ship of the other side inside its blast circle. The
// damage does not fall off with distance.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/turns/Damageable.h"

namespace eng {
class AudioSource;
class ParticleSystem;
struct ObjectTemplate;
}  // namespace eng

namespace game {

class Bomb : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    float explosionTimer = 3.0f;
    float explosionRadius = 2.5f;
    int baseDamage = 50;
    float knockbackForce = 30.0f;
    const eng::ObjectTemplate* explosionFX = nullptr;
    eng::Ref<eng::AudioSource> explosionAudio;
    eng::Ref<eng::ParticleSystem> warningParticles;
    uint32_t shipLayerMask = eng::LayerMask::Of(8);
    float maxLifeTime = 10.0f;
    DamageSource source;  // who dropped it; set by the shooter

    void Initialize(int damage, const std::string& shooterTag);
    void Initialize(const std::string& shooterTag) { Initialize(baseDamage, shooterTag); }
    void ForceExplode();
    void SetExplosionTimer(float newTimer);
    void SetExplosionRadius(float newRadius);
    void SetExplosionDamage(int newDamage);

    int AssignedDamage() const { return assignedDamage; }
    bool HasExploded() const { return hasExploded; }
    const std::string& ShooterTag() const { return shooterTag; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::TimedRoutine Countdown();
    void Explode();

    std::string shooterTag;
    int assignedDamage = 50;
    bool hasExploded = false;
    double spawnTime = 0;
    eng::RoutineHandle countdown;
};

}  // namespace game
