/*
 * Plays the dialog one step at a time. An event hands a step to PlayStep, which resets the tap
 * state and starts RunStep; that awaits the step's Trigger and asks the manager for the next one.
 * If the step supplied speech through PlayText, the request comes instead from the tap after the
 * last line.
 */
#include "game/narrative/NarrativeView.h"

#include "engine/core/GameObject.h"
#include "game/narrative/NarrativeCharacterView.h"
#include "game/narrative/NarrativeEvents.h"
#include "game/narrative/NarrativeManager.h"
#include "game/narrative/NarrativeSteps.h"
#include "game/narrative/NarrativeTextView.h"

namespace game {

void NarrativeView::Awake() {
    // The handlers capture this, so OnDestroy resets both subscriptions before the view goes away.
    viewSub_ = eng::Subscription(NarrativeEvents::OnNarrativeView,
                                 [this](bool show) { OnNarrativeView(show); });
    stepSub_ = eng::Subscription(NarrativeEvents::OnStep,
                                 [this](INarrativeStep* step) { PlayStep(step); });
    if (eng::GameObject* screen = Screen.Get()) screen->SetActive(false);
}

void NarrativeView::OnDestroy() {
    viewSub_.Reset();
    stepSub_.Reset();
}

bool NarrativeView::shown() const {
    const eng::GameObject* screen = Screen.Get();
    return screen && screen->activeSelf();
}

void NarrativeView::OnNarrativeView(bool show) {
    if (show) {
        if (NarrativeTextView* text = TextView.Get()) text->Init();
        if (NarrativeCharacterView* left = CharacterLeft.Get()) left->Init();
        if (NarrativeCharacterView* right = CharacterRight.Get()) right->Init();
        if (eng::GameObject* flash = FlashObject.Get()) flash->SetActive(false);
        if (eng::GameObject* screen = Screen.Get()) screen->SetActive(true);
        return;
    }
    StopRoutine(running_);
    running_ = {};
    canClick_ = false;
    step_ = nullptr;
    if (eng::GameObject* screen = Screen.Get()) screen->SetActive(false);
}

void NarrativeView::PlayStep(INarrativeStep* step) {
    // The old step's lines and flags are cleared before the new routine starts, because RunStep
    // later reads hasSpeech_ to decide who moves the dialog on.
    lineIndex_ = 0;
    step_ = step;
    canClick_ = false;
    speech_.clear();
    hasSpeech_ = false;
    StopRoutine(running_);
    running_ = step ? StartRoutine(RunStep(step)) : eng::RoutineHandle{};
}

eng::TimedRoutine NarrativeView::RunStep(INarrativeStep* step) {
    // The hiding is not awaited: Trigger starts while the bubble is still shrinking.
    if (NarrativeTextView* text = TextView.Get()) text->Hide(0.3f);
    co_await step->Trigger(*this);
    // Every step but a text step moves on by itself; a text step waits for its lines' taps.
    if (!hasSpeech_) {
        if (NarrativeManager* manager = NarrativeManager::Instance()) manager->PlayNextStep();
    }
}

void NarrativeView::PlayText(const std::vector<std::string>& speech) {
    // OnClick passes speech_ itself, which needs no copy.
    if (&speech != &speech_) speech_ = speech;
    hasSpeech_ = true;
    if (lineIndex_ >= speech_.size()) {
        canClick_ = false;
        if (NarrativeManager* manager = NarrativeManager::Instance()) manager->PlayNextStep();
        return;
    }
    if (NarrativeTextView* text = TextView.Get()) text->PlayText(speech_[lineIndex_]);
    canClick_ = true;
    ++lineIndex_;
}

void NarrativeView::OnClick() {
    if (!canClick_) return;
    NarrativeTextView* text = TextView.Get();
    // A tap during typing only completes the line; lineIndex_ already points at the following one,
    // which the next tap shows.
    if (text && text->IsPlaying()) {
        text->FinishText();
        return;
    }
    PlayText(speech_);
}

}  // namespace game
