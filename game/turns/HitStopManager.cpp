/*
 * Runs one hit stop at a time as a timed routine on the global time scale. Request checks the
 * gate, turns the intensity into two lengths and starts DoHitStop, which freezes, holds slow
 * motion and ramps back up. Both share running_, which OnDisable also reads to cut a routine
 * short.
 */
#include "game/turns/HitStopManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

using eng::Time;

HitStopManager* HitStopManager::I() {
    return eng::Singleton<HitStopManager>::Instance();
}

void HitStopManager::Awake() {
    eng::Singleton<HitStopManager>::Claim(this);
}

void HitStopManager::OnDisable() {
    // The routine dies with the object; never leave the game frozen or slowed behind it.
    if (running_) {
        StopAllRoutines();
        Time::setTimeScale(1.0f);
        running_ = false;
    }
}

void HitStopManager::OnDestroy() {
    OnDisable();
    eng::Singleton<HitStopManager>::Release(this);
}

void HitStopManager::Request(float intensity01) {
    if (running_) return;
    const double now = Time::unscaledTime();
    if (hasRun_ && now - lastTime_ < cooldown) return;
    const float intensity = std::clamp(intensity01, 0.0f, 1.0f);
    const float freeze = intensity * maxFreeze;
    // Intensity 0.5 with the default lengths gives a 0.02 s freeze and 0.06 s of slow motion; even
    // intensity 0 gets 0.02 s.
    const float slow = 0.02f + intensity * (maxSlowmo - 0.02f);
    running_ = true;
    hasRun_ = true;
    lastTime_ = now;
    StartRoutine(DoHitStop(freeze, slow));
}

eng::TimedRoutine HitStopManager::DoHitStop(float freeze, float slow) {
    if (freeze > 0) {
        Time::setTimeScale(0.0f);
        co_await eng::WaitForSecondsRealtime(freeze);
    }
    Time::setTimeScale(slowmoScale);
    co_await eng::WaitForSecondsRealtime(slow);
    float timer = 0;
    while (timer < kRampSeconds) {
        co_await eng::NextFrame();
        // Scaled time would stretch the ramp, as the scale is still below 1 here.
        timer += Time::unscaledDeltaTime();
        Time::setTimeScale(slowmoScale +
                           (1.0f - slowmoScale) * std::min(timer / kRampSeconds, 1.0f));
    }
    Time::setTimeScale(1.0f);
    running_ = false;
}

}  // namespace game
