#pragma once
// The dialog screen: runs each step it is handed, gives a text step's lines to the speech bubble
// and turns taps into "finish this line" or "next line / next step".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"

namespace eng {
class Button;
}

namespace game {

class INarrativeStep;
class NarrativeCharacterView;
class NarrativeTextView;

class NarrativeView : public eng::Component {
  public:
    eng::Ref<NarrativeCharacterView> CharacterLeft, CharacterRight;
    eng::Ref<NarrativeTextView> TextView;
    eng::Ref<eng::GameObject> FlashObject;
    // What shows and hides with the dialog (the view's own object stays on to hear the events).
    eng::Ref<eng::GameObject> Screen;
    eng::Ref<eng::Button> TapArea;

    void PlayStep(INarrativeStep* step);
    void PlayText(const std::vector<std::string>& speech);
    void OnClick();

    bool canClick() const { return canClick_; }
    bool shown() const;
    INarrativeStep* currentStep() const { return step_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnNarrativeView(bool show);
    eng::TimedRoutine RunStep(INarrativeStep* step);

    INarrativeStep* step_ = nullptr;
    bool canClick_ = false;
    size_t lineIndex_ = 0;
    std::vector<std::string> speech_;
    bool hasSpeech_ = false;
    eng::RoutineHandle running_;
    eng::Subscription viewSub_, stepSub_;
};

}  // namespace game
