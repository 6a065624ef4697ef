#pragma once
// A one-line text entry (the player's name). A tap focuses it; typed text (the input module's
// text of the frame) is appended up to `characterLimit` characters, Backspace deletes the last
// character, Return submits and Escape or a tap elsewhere ends editing. While empty and not
// focused the placeholder shows.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
  public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    InputField() { setPressedScale(1); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // Characters (not bytes); 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    Text* textComponent() const { return text_component_.Get(); }
    void setTextComponent(Text* t);
    Text* placeholder() const { return placeholder_.Get(); }
    void setPlaceholder(Text* t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Editing steps, also used by Update with the frame's keys.
    void Append(std::string_view typed);
    void Backspace();
    void Submit();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override { DeactivateInputField(); }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Set(std::string text, bool notify);
    void Refresh();
    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> text_component_, placeholder_;
    bool focused_ = false;
    float caretTime_ = 0;
};

}  // namespace eng
