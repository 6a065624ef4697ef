/*
 * Moves, shakes and flips the container of one portrait and swaps the picture inside it. Position,
 * scale and rotation belong to the container, while the picture is a child that SetCharacter
 * rebuilds, so a swap does not disturb the pose. The animations share one tween handle, and
 * starting one first completes the one still active. With the container gone, the methods start no
 * animation.
 */
#include "game/narrative/NarrativeCharacterView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/services/ui/UiBuild.h"

namespace game {

void NarrativeCharacterView::FinishRunningTween() {
    if (tween_.IsActive()) tween_.Complete();
}

void NarrativeCharacterView::Init() {
    // The tween is completed before the pose is reset, as it could otherwise go on writing over
    // the values set below.
    FinishRunningTween();
    if (copy_.Alive()) eng::World::Destroy(copy_.Get());
    copy_.Reset();
    current_.clear();
    if (eng::RectTransform* parent = TemplateParent.Get()) {
        parent->setAnchoredPosition(SlideStart);
        parent->gameObject().transform().setLocalEulerAngles({0, 0, 0});
        parent->gameObject().transform().setLocalScale({1, 1, 1});
    }
}

void NarrativeCharacterView::SetCharacter(const std::string& portrait) {
    if (copy_.Alive()) eng::World::Destroy(copy_.Get());
    copy_.Reset();
    current_ = portrait;
    eng::RectTransform* parent = TemplateParent.Get();
    // current_ is set before this exit, so an empty name leaves an empty slot with an empty
    // CurrentCharacter, which SlideBoth compares against.
    if (portrait.empty() || !parent) return;
    // The portrait in its frame, filling the container.
    eng::RectTransform* holder = ui::Fill(*parent, "Portrait");
    ui::Picture(*holder, "ui/portrait_frame");
    eng::RectTransform* face = ui::Fill(*holder, "Face", 18);
    ui::Picture(*face, portrait);
    copy_ = &holder->gameObject();
}

void NarrativeCharacterView::SlideIn(float duration) {
    FinishRunningTween();
    if (eng::RectTransform* parent = TemplateParent.Get()) {
        tween_ = eng::DoAnchorPos(*parent, SlideEnd, duration)
                     .SetEase(eng::Ease::OutBack)
                     .SetUpdate(eng::UpdateMode::Unscaled);
    }
}

void NarrativeCharacterView::SlideOut(float duration) {
    FinishRunningTween();
    if (eng::RectTransform* parent = TemplateParent.Get()) {
        tween_ = eng::DoAnchorPos(*parent, SlideStart, duration)
                     .SetEase(eng::Ease::OutQuad)
                     .SetUpdate(eng::UpdateMode::Unscaled);
    }
}

void NarrativeCharacterView::Shake(float duration) {
    FinishRunningTween();
    if (eng::RectTransform* parent = TemplateParent.Get()) {
        tween_ = eng::DoPunchScale(parent->gameObject().transform(), {0.35f, 0.35f, 0.35f},
                                   duration, 5, 1)
                     .SetUpdate(eng::UpdateMode::Unscaled);
    }
}

// First half of the flip: from 0 to 90 degrees about y, where the card stands edge-on and its face
// can be swapped unseen. EndRotate turns it back to 0 instead of on to 180, so the new face is not
// mirrored.
void NarrativeCharacterView::StartRotate(float duration) {
    FinishRunningTween();
    if (eng::RectTransform* parent = TemplateParent.Get()) {
        eng::Transform& t = parent->gameObject().transform();
        t.setLocalEulerAngles({0, 0, 0});
        tween_ = eng::DoLocalRotate(t, eng::Vec3{0, 90, 0}, duration);
    }
}

void NarrativeCharacterView::EndRotate(float duration) {
    FinishRunningTween();
    if (eng::RectTransform* parent = TemplateParent.Get()) {
        tween_ = eng::DoLocalRotate(parent->gameObject().transform(), eng::Vec3{0, 0, 0}, duration);
    }
}

}  // namespace game
