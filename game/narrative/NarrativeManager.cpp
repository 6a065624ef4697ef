/*
 * Steps through one dialog and announces it through NarrativeEvents. Play shows the view and sends
 * the first step, a PlayNextStep call sends one more, and the call after the last step ends in
 * Hide, which hides the view and runs the callback.
 */
#include "game/narrative/NarrativeManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/narrative/NarrativeEvents.h"

namespace game {

NarrativeManager* NarrativeManager::Instance() {
    return eng::Singleton<NarrativeManager>::Instance();
}

void NarrativeManager::Awake() {
    eng::Singleton<NarrativeManager>::Claim(this);
}

void NarrativeManager::OnDestroy() {
    eng::Singleton<NarrativeManager>::Release(this);
}

void NarrativeManager::Play(const std::string& id, std::function<void()> callback) {
    // Points into Config, which must stay alive while the dialog plays.
    const NarrativeDialogConfig* dialog = Config ? Config->Find(id) : nullptr;
    if (!dialog) eng::Log::Error("could not find dialog " + id);
    Play(dialog, std::move(callback));
}

void NarrativeManager::Play(const NarrativeDialogConfig* dialog, std::function<void()> callback) {
    if (!dialog) {
        // An unknown dialog still calls back, so a caller waiting for the end can go on.
        if (callback) callback();
        return;
    }
    eng::Log::Info("[NarrativeManager] Dialog started: " + dialog->ID);
    callback_ = std::move(callback);
    dialog_ = dialog;
    NarrativeEvents::OnNarrativeView.Invoke(true);
    stepIndex_ = 0;
    PlayNextStep();
}

void NarrativeManager::PlayNextStep() {
    if (!dialog_) return;
    if (stepIndex_ >= dialog_->NarrativeSteps.size()) {
        Hide();
        return;
    }
    INarrativeStep* step = dialog_->NarrativeSteps[stepIndex_].get();
    // Advanced before the event, so a listener that calls PlayNextStep at once gets the following
    // step.
    ++stepIndex_;
    NarrativeEvents::OnStep.Invoke(step);
}

void NarrativeManager::Hide() {
    if (dialog_) eng::Log::Info("[NarrativeManager] Dialog ended: " + dialog_->ID);
    dialog_ = nullptr;
    NarrativeEvents::OnNarrativeView.Invoke(false);
    // Taken out first: the callback may start the next dialog.
    if (auto callback = std::exchange(callback_, {})) callback();
}

void DebugNarrative::PlayDialog(const std::string& id) {
    if (NarrativeManager* manager = NarrativeManager::Instance()) manager->Play(id);
}

}  // namespace game
