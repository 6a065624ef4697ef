#pragma once
// The speech bubble: grows in pointing at the talking side and types its line letter by letter on
// real time. The whole line is laid out from the start and the unrevealed part is transparent, so
// words never jump from one line to the next while typing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Text;
}

namespace game {

class NarrativeTextView : public eng::Component {
  public:
    static constexpr const char* ALPHA_BALISE = "<alpha=#00>";

    eng::Ref<eng::Text> Text;
    float DelayBetweenLetters = 0.1f;  // s; 0 or less shows each line at once
    eng::Ref<eng::GameObject> LeftArrow, RightArrow;

    bool IsPlaying() const { return playing_; }
    const std::string& line() const { return line_; }
    size_t revealed() const { return playing_ ? reveal_ : line_.size(); }

    void Init();
    void Show(float duration, bool rightIsTalking);
    void Hide(float duration);
    void PlayText(const std::string& text);
    void FinishText();

  protected:
    void Update() override;

  private:
    void FinishRunningTween();
    void SetLabel(const std::string& text);

    float sinceLetter_ = 0;
    std::string line_;
    size_t reveal_ = 0;
    bool playing_ = false;
    eng::TweenHandle tween_;
};

}  // namespace game
