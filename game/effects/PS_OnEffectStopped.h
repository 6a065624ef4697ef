#pragma once
// Listens to the particle effect on its object: raises `onStarted` when the effect starts
// emitting (once by default) and plays the debris sound for new particles, at most
// `maxSoundsPerSecond` times a second however many appear at once.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class PS_OnEffectStopped : public eng::Component {
  public:
    eng::Event<> onStarted;
    eng::Event<> onParticleEmitted;
    bool invokeOnce = true;
    bool playSoundPerParticle = true;
    float maxSoundsPerSecond = 10;  // 0 or less: no per-particle sound

    bool invoked() const { return invoked_; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    eng::TimedRoutine WatchStart();
    eng::TimedRoutine WatchParticles();
    void Trigger();
    void CountParticles();
    static void PlayDebris(const char* warningPrefix);

    eng::Ref<eng::ParticleSystem> effect_;
    bool invoked_ = false;  // never cleared: "once" means once for the object's life
    int lastParticleCount_ = 0;
    double lastSoundTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace game
