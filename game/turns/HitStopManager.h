#pragma once
// Freezes, then slows game time for a split second so an impact feels heavy. Its own waits use
// real time, so it always ends, and the time scale always returns to exactly 1.
#include "engine/core/Component.h"
#include "engine/routine/TimedRoutine.h"

namespace game {

class HitStopManager : public eng::Component {
  public:
    float maxFreeze = 0.04f;  // freeze length at full intensity, s
    float maxSlowmo = 0.1f;   // slow-motion length at full intensity, s
    float slowmoScale = 0.35f;
    float cooldown = 0.3f;  // real time between the starts of two hit stops, s

    static HitStopManager* I();

    // Intensity 0..1 (clamped). Ignored while one runs or within the cooldown; never queued.
    void Request(float intensity01);
    bool IsRunning() const { return running_; }

    // Length of the ramp from slow motion back to normal speed, s.
    static constexpr float kRampSeconds = 0.05f;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::TimedRoutine DoHitStop(float freeze, float slow);

    double lastTime_ = 0;
    bool hasRun_ = false;
    bool running_ = false;
};

}  // namespace game
