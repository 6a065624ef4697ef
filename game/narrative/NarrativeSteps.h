/*
 * Holds the settings of each kind of dialog step and the Trigger that plays it. NarrativeView
 * receives a step by pointer, starts a routine that awaits Trigger with itself as the argument,
 * and then asks the manager for the next step. The exception is a step whose run reaches
 * NarrativeView::PlayText: from then on the player's taps decide when the dialog moves on.
 */
#pragma once
// The steps a dialog is made of: each a small timed action on the dialog screen. Portraits and
// effects are named pictures and effect kinds ("portrait/captain", "sparkle"); an empty name is
// "none" and that side is skipped.
#include <string>
#include <vector>

#include "engine/routine/TimedRoutine.h"

namespace game {

class NarrativeView;

// The values are written out, so a new kind placed between two others does not renumber the rest.
enum class NarrativeStepEnum {
    Text = 0,
    SlideIn = 1,
    SlideOut = 2,
    SlideBoth = 3,
    Rotate = 4,
    Flash = 5,
    FX = 6,
    Shake = 7
};

// The view keeps a bare pointer to the step it plays and does not own it, so the step must stay
// alive until its routine has ended or been stopped.
class INarrativeStep {
  public:
    virtual ~INarrativeStep() = default;
    // The step's action, run by the view to its end.
    virtual eng::TimedRoutine Trigger(NarrativeView& view) = 0;
    virtual NarrativeStepEnum kind() const = 0;
    std::string Name;
};

class TextDialog final : public INarrativeStep {
  public:
    TextDialog() { Name = "Text"; }
    bool RightIsTalking = false;
    // NarrativeView::PlayText shows such a list one entry per tap; an empty list goes straight on
    // to the next step.
    std::vector<std::string> Speech;
    float AnimSpeed = 0.4f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::Text; }
};

class SlideIn final : public INarrativeStep {
  public:
    SlideIn() { Name = "SlideIn"; }
    float Duration = 0.4f;
    std::string CharacterLeftVisual, CharacterRightVisual;
    float AnimSpeed = 0.4f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::SlideIn; }
};

class SlideOut final : public INarrativeStep {
  public:
    SlideOut() { Name = "SlideOut"; }
    float Duration = 0.2f;
    // Both sides start as false, so a new step picks no side until one is set.
    bool LeftSlideOut = false, RightSlideOut = false;
    float AnimSpeed = 0.2f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::SlideOut; }
};

class SlideBoth final : public INarrativeStep {
  public:
    SlideBoth() { Name = "SlideBoth"; }
    float Duration = 0.5f;
    std::string CharacterLeftVisual, CharacterRightVisual;
    // The defaults add up: 0.1 out and 0.4 in make the 0.5 of Duration. Nothing here ties the
    // three together, so a change to one must be carried to the others by hand.
    float AnimOutSpeed = 0.1f;
    float AnimInSpeed = 0.4f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::SlideBoth; }
};

class Shake final : public INarrativeStep {
  public:
    Shake() { Name = "Shake"; }
    float Duration = 0.4f;
    bool ShakeLeft = false, ShakeRight = false;
    float AnimSpeed = 0.4f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::Shake; }
};

class Rotate final : public INarrativeStep {
  public:
    Rotate() { Name = "Rotate"; }
    float Duration = 0.4f;
    std::string CharacterLeftVisual, CharacterRightVisual;
    float AnimSpeed = 0.4f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::Rotate; }
};

class Flash final : public INarrativeStep {
  public:
    Flash() { Name = "Flash"; }
    float Duration = 0.1f;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::Flash; }
};

class FX final : public INarrativeStep {
  public:
    FX() { Name = "FX"; }
    float Duration = 0.1f;
    std::string FXLeft, FXRight;
    // Set apart from Duration: by default 2 against a step length of 0.1.
    float DestroyAfterSeconds = 2;
    eng::TimedRoutine Trigger(NarrativeView& view) override;
    NarrativeStepEnum kind() const override { return NarrativeStepEnum::FX; }
};

}  // namespace game
