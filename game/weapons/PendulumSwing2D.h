#pragma once
// A hanging ornament on the map that swings about the view axis: a sine swing whose amplitude
// dies away (unless perpetual), with a touch of noise so it never looks mechanical. One per map.
// Scenery: it holds still while ambience rests (AmbienceRest) or the app is in the background,
// and never moves where nothing is drawn (headless).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PendulumSwing2D : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    float baseAngle = 0.0f;        // degrees
    float startAmplitude = 10.0f;  // degrees
    float frequency = 0.6f;        // swings per second
    float damping = 0.2f;          // per second
    bool perpetual = false;
    bool randomizePhase = true;
    float microJitter = 0.15f;  // degrees

    static constexpr float kMaxAmplitude = 45.0f;

    static PendulumSwing2D* Instance() { return instance_.Get(); }

    // Restarts the swing with extra amplitude on top of the current one (capped at 45 degrees).
    void Kick(float extraAmplitude);
    void SetAmplitude(float targetDegrees, bool resetDampingClock);

    float CurrentAmplitude() const { return currAmplitude_; }
    float Phase() const { return phase_; }
    // The angle the swing has `t` seconds after its clock started.
    float AngleAt(float t) const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    double t0_ = 0;
    float currAmplitude_ = 0;
    float phase_ = 0;
    static inline eng::Ref<PendulumSwing2D> instance_;
};

}  // namespace game
