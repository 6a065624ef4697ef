#pragma once
// Plays an authored list of tweens on a UI element every time it is enabled (a popup popping in,
// a badge punching): each entry sets its start value at once and tweens to its end over
// `Duration`, one after the other, after `Delay`. `OnComplete` is raised `Delay` + `Duration`
// after the enable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class RectTransform;
}

namespace game {

enum class AnimationType {
    Scale = 0,
    Position = 1,
    Fade = 2,
    Rotate = 3,
    PunchScale = 4,
    PunchRotation = 5,
    PunchPosition = 6,
};

struct AnimatedProperties {
    game::AnimationType AnimationType = game::AnimationType::Scale;
    eng::Ease EaseType = eng::Ease::OutQuad;
    int LoopCount = 1;  // -1 loops without end
    float LoopDelay = 0;
    eng::LoopType LoopType = eng::LoopType::Restart;

    eng::Vec3 positionStart{}, positionEnd{};
    eng::Vec3 scaleStart{1, 1, 1}, scaleEnd{1, 1, 1};
    eng::Vec3 startRotation{}, endRotation{};  // degrees
    float fadeStart = 0, fadeEnd = 1;
    eng::Vec3 punchScaleStart{1, 1, 1}, punchScaleEnd{};
    eng::Vec3 punchPositionStart{}, punchPositionEnd{};
    eng::Vec3 punchRotationStart{}, punchRotationEnd{};
    bool useShortestRotation = true;
    float punchScaleElasticity = 1;
    int punchScaleVibration = 10;
    float punchRotationElasticity = 1;
    int punchRotationVibration = 10;
    float punchPositionElasticity = 1;
    int punchPositionVibration = 10;
};

class UIAnimation : public eng::Component {
  public:
    float Delay = 0;
    float Duration = 1;
    bool IgnoreTimeScale = false;
    std::vector<AnimatedProperties> Animations;
    eng::Event<> OnStart;
    eng::Event<> OnComplete;

    // Stops the animation and its completion wait without disabling anything.
    void ForceDisable();

    const eng::SequenceHandle& sequence() const { return sequence_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::TimedRoutine WaitForEnd();
    eng::TweenHandle Build(const AnimatedProperties& entry);

    eng::Ref<eng::RectTransform> rect_;
    eng::SequenceHandle sequence_;
    std::vector<eng::TweenHandle> loose_;  // image fades that run beside a group's fade
    eng::RoutineHandle wait_;
};

}  // namespace game
