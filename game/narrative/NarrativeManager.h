#pragma once
// Plays a dialog by its id: opens the dialog screen, hands it the dialog's steps one at a time,
// closes it after the last one and calls back whoever asked. A new dialog replaces one still
// playing (whose callback is then dropped); there is no queue.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/narrative/NarrativeConfig.h"

namespace game {

class NarrativeManager : public eng::Component {
  public:
    static NarrativeManager* Instance();

    std::shared_ptr<const NarrativeGlobalConfig> Config;

    void Play(const std::string& id, std::function<void()> callback = {});
    void Play(const NarrativeDialogConfig* dialog, std::function<void()> callback = {});
    void PlayNextStep();
    void Hide();

    const NarrativeDialogConfig* currentDialog() const { return dialog_; }
    size_t stepIndex() const { return stepIndex_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::function<void()> callback_;
    const NarrativeDialogConfig* dialog_ = nullptr;
    size_t stepIndex_ = 0;
};

// Plays a dialog by id with no callback: the one entry authored triggers use.
struct DebugNarrative {
    static void PlayDialog(const std::string& id);
};

}  // namespace game
