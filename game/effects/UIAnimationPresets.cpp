/*
 * Each preset fills in one AnimatedProperties entry and passes it to Make, which adds a new
 * UIAnimation holding just that entry. The scale presets read the element's scale at the time of
 * the call, so it must already have its final size.
 */
#include "game/effects/UIAnimationPresets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/effects/UIAnimation.h"

namespace game {

namespace {

UIAnimation* Make(eng::GameObject& element, float seconds, float delay, AnimatedProperties entry) {
    auto* animation = element.AddComponent<UIAnimation>();
    animation->Duration = seconds;
    animation->Delay = delay;
    animation->IgnoreTimeScale = true;
    animation->Animations = {entry};
    return animation;
}

}  // namespace

UIAnimation* AddPopIn(eng::GameObject& element, float seconds, float delay) {
    AnimatedProperties pop;
    pop.AnimationType = AnimationType::Scale;
    pop.EaseType = eng::Ease::OutBack;
    pop.scaleEnd = element.transform().localScale();
    // An element at scale 2 starts at 1.2 and grows back to 2.
    pop.scaleStart = pop.scaleEnd * 0.6f;
    return Make(element, seconds, delay, pop);
}

UIAnimation* AddFadeIn(eng::GameObject& element, float seconds) {
    // The group is what carries the fade to the children; with only a graphic, UIAnimation would
    // fade that graphic alone.
    if (!element.GetComponent<eng::CanvasGroup>()) element.AddComponent<eng::CanvasGroup>();
    AnimatedProperties fade;
    fade.AnimationType = AnimationType::Fade;
    fade.EaseType = eng::Ease::OutQuad;
    fade.fadeStart = 0;
    fade.fadeEnd = 1;
    return Make(element, seconds, 0, fade);
}

UIAnimation* AddPunch(eng::GameObject& element, float delay, float amount) {
    AnimatedProperties punch;
    punch.AnimationType = AnimationType::PunchScale;
    punch.punchScaleStart = element.transform().localScale();
    // The zero leaves the depth scale out of the punch.
    punch.punchScaleEnd = {amount, amount, 0};
    punch.punchScaleVibration = 6;
    punch.punchScaleElasticity = 0.6f;
    return Make(element, 0.45f, delay, punch);
}

}  // namespace game
