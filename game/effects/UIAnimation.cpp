/*
 * Turns the list of authored entries into one tween sequence on each enable. OnEnable clears what
 * an earlier run left, raises OnStart, starts the completion timer and then has Build apply each
 * entry's start value and return its tween for the sequence. OnComplete comes from that timer and
 * not from the sequence, so the number of entries and their loops do not move it. ForceDisable is
 * the single place where both are stopped.
 */
#include "game/effects/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {

void UIAnimation::OnEnable() {
    ForceDisable();
    // Raised before the entries are read, so a handler can still change them or the timing for
    // this run.
    OnStart.Invoke();
    if (!rect_) rect_ = eng::RectTransform::Of(&transform());
    wait_ = StartRoutine(WaitForEnd());

    sequence_ = eng::Tweens::NewSequence();
    sequence_.SetTarget(this).SetLink(this);
    if (IgnoreTimeScale) sequence_.SetUpdate(eng::UpdateMode::Unscaled);
    // Every entry is built now, so the start values show during Delay already. Where two entries
    // set the same property, the later one's start value stands until a tween changes it.
    for (const AnimatedProperties& entry : Animations) {
        eng::TweenHandle tween = Build(entry);
        if (!tween.Empty()) sequence_.Append(tween.SetEase(entry.EaseType));
        // Added even when Build gave no tween, so such an entry still takes up its LoopDelay.
        sequence_.AppendInterval(entry.LoopDelay);
        // Loops belong to the whole sequence, so the last entry's setting is the one that holds.
        sequence_.SetLoops(entry.LoopCount, entry.LoopType);
        sequence_.SetDelay(Delay);
    }
}

eng::TweenHandle UIAnimation::Build(const AnimatedProperties& e) {
    eng::Transform& t = transform();
    switch (e.AnimationType) {
        case AnimationType::Scale:
            t.setLocalScale(e.scaleStart);
            return eng::DoScale(t, e.scaleEnd, Duration);
        case AnimationType::Position:
            if (eng::RectTransform* rect = rect_.Get()) {
                rect->setAnchoredPosition({e.positionStart.x, e.positionStart.y});
                return eng::DoAnchorPos(*rect, {e.positionEnd.x, e.positionEnd.y}, Duration);
            }
            t.setLocalPosition(e.positionStart);
            return eng::DoLocalMove(t, e.positionEnd, Duration);
        case AnimationType::Fade: {
            eng::TweenHandle tween;
            if (auto* image = gameObject().GetComponent<eng::Graphic>()) {
                image->setAlpha(e.fadeStart);
                // The ease is set here because this tween may end up in loose_, where the SetEase
                // in OnEnable does not reach it.
                tween = eng::DoFade(*image, e.fadeEnd, Duration).SetEase(e.EaseType);
            }
            if (auto* group = gameObject().GetComponent<eng::CanvasGroup>()) {
                group->setAlpha(e.fadeStart);
                // Only one tween can be returned, so with both a graphic and a group the graphic's
                // fade is kept here, where ForceDisable can find and kill it.
                if (!tween.Empty()) loose_.push_back(tween);
                tween = eng::DoFade(*group, e.fadeEnd, Duration);
            }
            return tween;
        }
        case AnimationType::Rotate:
            t.setEulerAngles(e.startRotation);
            return eng::DoRotate(
                t, e.endRotation, Duration,
                e.useShortestRotation ? eng::RotateMode::Fast : eng::RotateMode::FastBeyond360);
        case AnimationType::PunchScale:
            t.setLocalScale(e.punchScaleStart);
            // Despite its name, punchScaleEnd is the size of the punch and not a scale to finish
            // at; AddPunch passes 0.18 by default.
            return eng::DoPunchScale(t, e.punchScaleEnd, Duration, e.punchScaleVibration,
                                     e.punchScaleElasticity);
        case AnimationType::PunchRotation:
            t.setEulerAngles(e.punchRotationStart);
            return eng::DoPunchRotation(t, e.punchRotationEnd, Duration, e.punchRotationVibration,
                                        e.punchRotationElasticity);
        case AnimationType::PunchPosition:
            t.setLocalPosition(e.punchPositionStart);
            return eng::DoPunchPosition(t, e.punchPositionEnd, Duration, e.punchPositionVibration,
                                        e.punchPositionElasticity);
    }
    // Reached only by a value outside the enum; the empty handle makes OnEnable skip the tween.
    return {};
}

eng::TimedRoutine UIAnimation::WaitForEnd() {
    co_await eng::WaitForSeconds(Delay + Duration);
    OnComplete.Invoke();
}

// Runs at the start of each enable as well as on disable, so it has to work with nothing playing.
// Stopping early means OnComplete is not raised, and the element keeps the values it had reached.
void UIAnimation::ForceDisable() {
    sequence_.Kill();
    for (auto& tween : loose_) tween.Kill();
    loose_.clear();
    if (wait_) StopRoutine(wait_);
    wait_ = {};
}

void UIAnimation::OnDisable() {
    ForceDisable();
}

}  // namespace game
