/*
 * Turns the state of a particle effect into events and debris sounds by polling it once a frame
 * from two routines. WatchStart looks for the change from not emitting to emitting and hands it to
 * Trigger, while WatchParticles compares particle counts to pace the per-particle sound. With
 * playSoundPerParticle on, Trigger leaves the sound to the particle watch and just raises
 * onStarted.
 */
#include "game/effects/PS_OnEffectStopped.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/SoundManager.h"

namespace game {

void PS_OnEffectStopped::Awake() {
    effect_ = gameObject().GetComponent<eng::ParticleSystem>();
}

void PS_OnEffectStopped::OnEnable() {
    // Routines end when the object is deactivated, so each enable starts fresh watches.
    StartRoutine(WatchStart());
    if (playSoundPerParticle) StartRoutine(WatchParticles());
}

eng::TimedRoutine PS_OnEffectStopped::WatchStart() {
    co_await eng::NextFrame();
    bool wasEmitting = effect_ && effect_->isEmitting();
    // An effect already emitting at this first look counts as a start; the loop below sees only
    // later changes from off to on.
    if (wasEmitting) Trigger();
    while (effect_ && (!invokeOnce || !invoked_)) {
        co_await eng::NextFrame();
        // The effect can go away during the wait, so the loop condition's test has to be repeated.
        if (!effect_) break;
        const bool emitting = effect_->isEmitting();
        if (emitting && !wasEmitting) {
            Trigger();
            if (invokeOnce) break;
        }
        wasEmitting = emitting;
    }
}

void PS_OnEffectStopped::Trigger() {
    if (invokeOnce && invoked_) return;
    invoked_ = true;
    if (!playSoundPerParticle) PlayDebris("PS_OnEffectStarted: no se pudo reproducir sonido (");
    onStarted.Invoke();
}

eng::TimedRoutine PS_OnEffectStopped::WatchParticles() {
    while (effect_) {
        CountParticles();
        co_await eng::NextFrame();
    }
}

void PS_OnEffectStopped::CountParticles() {
    const int count = effect_->particleCount();
    if (count > lastParticleCount_ && maxSoundsPerSecond > 0) {
        // A limit of 10 gives a gap of 0.1 s. Particles that fall inside the gap are dropped, not
        // queued, and raise no onParticleEmitted either.
        const double gap = 1.0 / maxSoundsPerSecond;
        for (int i = lastParticleCount_; i < count; ++i) {
            const double now = eng::Time::time();
            if (now - lastSoundTime_ < gap) continue;
            lastSoundTime_ = now;
            PlayDebris("PS_OnEffectStopped: no se pudo reproducir sonido por partícula (");
            onParticleEmitted.Invoke();
        }
    }
    // Updated even when the sound is off or the count fell, so the next comparison starts from
    // this frame.
    lastParticleCount_ = count;
}

void PS_OnEffectStopped::PlayDebris(const char* warningPrefix) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;  // no sound in this scene: silent, like a missing clip
    try {
        sound->PlayDropDebrish();
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string(warningPrefix) + e.what() + ").");
    }
}

}  // namespace game
