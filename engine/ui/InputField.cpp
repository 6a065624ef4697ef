/*
 * Edits one line of UTF-8 text and mirrors it to a label and a placeholder. Typing, deleting and
 * assignments from code all end in Set, which filters and shortens the text, stores it and updates
 * the display before listeners hear of it. Activation and deactivation switch the window's text
 * input together with the focus flag, and the per-frame update handles input only while that flag
 * is set.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. Counting the other bytes
// counts code points: C3 A9 is one character, since A9 & C0 is 80.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    for (char c : s) {
        if (!Continuation(c)) ++n;
    }
    return n;
}

// The first `count` characters of `s`, never splitting one.
std::string FirstCharacters(std::string_view s, size_t count) {
    size_t seen = 0, i = 0;
    for (; i < s.size(); ++i) {
        if (!Continuation(s[i])) {
            // Stops at the first byte of the next character, so all the bytes of the last one kept
            // are included.
            if (seen == count) break;
            ++seen;
        }
    }
    return std::string(s.substr(0, i));
}

}  // namespace

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && CodepointCount(text_) > static_cast<size_t>(characterLimit_)) {
        Set(FirstCharacters(text_, characterLimit_), true);
    }
}

void InputField::setTextComponent(Text* t) {
    text_component_ = t;
    Refresh();
}

void InputField::setPlaceholder(Text* t) {
    placeholder_ = t;
    Refresh();
}

void InputField::Set(std::string text, bool notify) {
    // Control characters never belong in a one-line field.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
    if (characterLimit_ > 0 && CodepointCount(text) > static_cast<size_t>(characterLimit_)) {
        text = FirstCharacters(text, characterLimit_);
    }
    // Compared after filtering and shortening, so typing into a full field raises no change event.
    if (text == text_) {
        Refresh();
        return;
    }
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    caretTime_ = 0;
    Window::SetTextInputActive(true);
    // The focus flag is already set here, so a call back into this method during selection returns
    // at once.
    if (EventSystem::currentSelected() != &gameObject()) EventSystem::SetSelected(&gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    // Lets onEndEdit fire once per focus, even when several paths end the editing, such as Submit
    // followed by a deselect.
    if (!focused_) return;
    focused_ = false;
    Window::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
    if (typed.empty()) return;
    setText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back from the last byte to the start of its character, so a multi-byte character is
    // removed whole.
    size_t end = text_.size() - 1;
    while (end > 0 && Continuation(text_[end])) --end;
    setText(text_.substr(0, end));
}

void InputField::Submit() {
    // Submit listeners run before onEndEdit, while the field is still focused if it was being
    // edited.
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsDestroyPending() || !isActiveAndEnabled()) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Text goes in before the keys are handled, so Return in the same frame submits it too.
    Append(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (Input::GetKeyDown(Key::Return)) {
        Submit();
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        DeactivateInputField();
        return;
    }
    caretTime_ += Time::unscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    if (Text* label = text_component_.Get()) {
        // A blinking bar at the end while editing.
        bool caret = focused_ && std::fmod(caretTime_, 1.0f) < 0.5f;
        // The bar exists only in the label; text_ and the events never contain it. It shows for
        // the first half of each second.
        std::string shown = text_ + (caret ? "|" : "");
        if (label->text() != shown) label->setText(shown);
        label->setRichText(false);
    }
    if (Text* hint = placeholder_.Get()) {
        bool show = text_.empty() && !focused_;
        if (hint->enabled() != show) hint->SetEnabled(show);
    }
}

}  // namespace eng
