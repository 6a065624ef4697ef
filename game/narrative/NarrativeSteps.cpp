/*
 * Runs the dialog steps as coroutines: a Trigger starts animations on the view's slots, bubble or
 * flash and then waits. The waits alone set how long the routine lasts, so a longer animation is
 * still running when the routine ends. AnimSpeed and its relatives are durations in seconds, so a
 * larger value is slower. Slots that are gone are skipped.
 */
#include "game/narrative/NarrativeSteps.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/narrative/NarrativeCharacterView.h"
#include "game/narrative/NarrativeEffects.h"
#include "game/narrative/NarrativeTextView.h"
#include "game/narrative/NarrativeView.h"

namespace game {

eng::TimedRoutine TextDialog::Trigger(NarrativeView& view) {
    if (NarrativeTextView* text = view.TextView.Get()) text->Show(AnimSpeed, RightIsTalking);
    co_await eng::WaitForSeconds(AnimSpeed);
    // No lines: nothing to tap through, the dialog goes on.
    if (!Speech.empty()) view.PlayText(Speech);
}

eng::TimedRoutine SlideIn::Trigger(NarrativeView& view) {
    for (auto [slot, visual] : {std::pair{view.CharacterLeft.Get(), &CharacterLeftVisual},
                                std::pair{view.CharacterRight.Get(), &CharacterRightVisual}}) {
        // An empty name leaves that side as it is; SlideBoth clears it instead.
        if (!slot || visual->empty()) continue;
        slot->SetCharacter(*visual);
        slot->SlideIn(AnimSpeed);
    }
    co_await eng::WaitForSeconds(Duration);
}

eng::TimedRoutine SlideOut::Trigger(NarrativeView& view) {
    if (LeftSlideOut && view.CharacterLeft.Alive()) view.CharacterLeft->SlideOut(AnimSpeed);
    if (RightSlideOut && view.CharacterRight.Alive()) view.CharacterRight->SlideOut(AnimSpeed);
    co_await eng::WaitForSeconds(Duration);
}

eng::TimedRoutine SlideBoth::Trigger(NarrativeView& view) {
    const std::pair<NarrativeCharacterView*, const std::string*> sides[] = {
        {view.CharacterLeft.Get(), &CharacterLeftVisual},
        {view.CharacterRight.Get(), &CharacterRightVisual}};
    for (auto [slot, visual] : sides) {
        // Only portraits that will change go out: a side already showing the wanted one stays, and
        // an empty slot has nothing to slide.
        if (slot && !slot->CurrentCharacter().empty() && slot->CurrentCharacter() != *visual)
            slot->SlideOut(AnimOutSpeed);
    }
    // The swap has to wait until the old portrait is off-stage, or it would change in view.
    co_await eng::WaitForSeconds(AnimOutSpeed);
    for (auto [slot, visual] : sides) {
        if (!slot || slot->CurrentCharacter() == *visual) continue;
        slot->SetCharacter(*visual);
        if (!visual->empty()) slot->SlideIn(AnimInSpeed);
    }
    // The first wait counts towards Duration: 1 with an AnimOutSpeed of 0.4 leaves 0.6. A Duration
    // of 0.3 adds nothing, and the step takes 0.4.
    co_await eng::WaitForSeconds(std::max(0.f, Duration - AnimOutSpeed));
}

eng::TimedRoutine Shake::Trigger(NarrativeView& view) {
    if (ShakeLeft && view.CharacterLeft.Alive()) view.CharacterLeft->Shake(AnimSpeed);
    if (ShakeRight && view.CharacterRight.Alive()) view.CharacterRight->Shake(AnimSpeed);
    co_await eng::WaitForSeconds(Duration);
}

eng::TimedRoutine Rotate::Trigger(NarrativeView& view) {
    const std::pair<NarrativeCharacterView*, const std::string*> sides[] = {
        {view.CharacterLeft.Get(), &CharacterLeftVisual},
        {view.CharacterRight.Get(), &CharacterRightVisual}};
    // With an AnimSpeed of 0.4 the face is swapped at 0.2 s, when the card is edge-on, and the
    // card faces front again at 0.4 s.
    const float half = AnimSpeed * 0.5f;
    for (auto [slot, visual] : sides) {
        if (slot && !visual->empty()) slot->StartRotate(half);
    }
    co_await eng::WaitForSeconds(half);
    for (auto [slot, visual] : sides) {
        if (!slot || visual->empty()) continue;
        slot->SetCharacter(*visual);
        slot->EndRotate(half);
    }
    if (Duration - half > 0) co_await eng::WaitForSeconds(Duration - half);
}

eng::TimedRoutine Flash::Trigger(NarrativeView& view) {
    // Off and on again restarts whatever the flash plays when it is switched on.
    if (eng::GameObject* flash = view.FlashObject.Get()) {
        flash->SetActive(false);
        flash->SetActive(true);
    }
    co_await eng::WaitForSeconds(Duration);
}

eng::TimedRoutine FX::Trigger(NarrativeView& view) {
    for (auto [slot, effect] : {std::pair{view.CharacterLeft.Get(), &FXLeft},
                                std::pair{view.CharacterRight.Get(), &FXRight}}) {
        if (!slot || effect->empty() || !slot->TemplateParent.Alive()) continue;
        // Made under the container, not the portrait, so a SetCharacter during the effect does not
        // remove it.
        eng::GameObject* made = SpawnNarrativeEffect(*effect, *slot->TemplateParent);
        // The removal is timed apart from the step's own wait, so an effect can outlast its step.
        if (made) eng::World::Destroy(made, DestroyAfterSeconds);
    }
    co_await eng::WaitForSeconds(Duration);
}

}  // namespace game
