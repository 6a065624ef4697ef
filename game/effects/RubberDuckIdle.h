#pragma once
// A floating decoration that drifts in a small circle, wobbles and breathes around where it was
// placed, and can be nudged (say by a ship's impact nearby). A nudge slides it away and slows
// down by drag; it stays where it ends up, never further than `maxNudge` from its drift.
// Does nothing while the app is in the background, while ambience rests (AmbienceRest) or while
// the decoration is off screen; its clock stops too, so it carries on from where it held. A run
// that draws nothing (headless) does not move it at all.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class RubberDuckIdle : public eng::Component {
  public:
    float driftRadius = 0.15f;
    float driftSpeed = 0.12f;  // turns per second
    float wobbleAngle = 4;     // degrees
    float wobbleSpeed = 0.9f;
    float scaleAmplitude = 0.03f;
    float scaleSpeed = 1.3f;
    bool randomizePhase = true;
    float drag = 2;
    float maxNudge = 0.25f;

    void Nudge(eng::Vec2 impulse) { nudgeVelocity_ = nudgeVelocity_ + impulse; }
    // For screens that slide away (a menu tab): an off-screen decoration holds still.
    void SetOffscreen(bool offscreen) { offscreen_ = offscreen; }

    eng::Vec2 nudgeVelocity() const { return nudgeVelocity_; }
    eng::Vec2 nudgeOffset() const { return nudgeOffset_; }
    eng::Vec2 basePosition() const { return basePosition_; }

    // One frame of the nudge: drag slows the velocity, the offset follows it and is held within
    // `maxNudge`. Public so the motion can be checked without the drift around it.
    void StepNudge(float dt);
    // Places the decoration for `seconds` since it started.
    void Pose(float seconds);

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool Visible() const;

    eng::Vec2 basePosition_{};
    eng::Vec3 baseScale_{1, 1, 1};
    float p1_ = 0, p2_ = 0, p3_ = 0;
    eng::Vec2 nudgeVelocity_{};
    eng::Vec2 nudgeOffset_{};
    float clock_ = 0;  // seconds of motion so far
    bool offscreen_ = false;
};

}  // namespace game
