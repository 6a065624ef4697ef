/*
 * Scales the speech bubble between 0 and 1 and reveals its line by moving a transparency tag
 * through the text. Show and Init empty the label, so PlayText has to come after them; Update then
 * advances the reveal each frame until FinishText puts up the plain line.
 */
#include "game/narrative/NarrativeTextView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Completes the tween instead of dropping it, so the scale lands on its end value. Show and Hide
// compare the scale right afterwards and would otherwise see a half-way size.
void NarrativeTextView::FinishRunningTween() {
    if (tween_.IsActive()) tween_.Complete();
}

void NarrativeTextView::SetLabel(const std::string& text) {
    if (eng::Text* label = Text.Get()) label->setText(text);
}

void NarrativeTextView::Init() {
    FinishRunningTween();
    transform().setLocalScale({0, 0, 0});
    playing_ = false;
    line_.clear();
    SetLabel("");
}

void NarrativeTextView::Show(float duration, bool rightIsTalking) {
    FinishRunningTween();
    if (eng::GameObject* right = RightArrow.Get()) right->SetActive(rightIsTalking);
    if (eng::GameObject* left = LeftArrow.Get()) left->SetActive(!rightIsTalking);
    if (transform().localScale() != eng::Vec3{1, 1, 1}) {
        // Unscaled time keeps the bubble moving while game time is slowed or paused.
        tween_ = eng::DoScale(transform(), 1.f, duration)
                     .SetEase(eng::Ease::OutBack)
                     .SetUpdate(eng::UpdateMode::Unscaled);
    }
    playing_ = false;
    line_.clear();
    SetLabel("");
}

void NarrativeTextView::Hide(float duration) {
    FinishRunningTween();
    if (transform().localScale() != eng::Vec3{0, 0, 0}) {
        tween_ = eng::DoScale(transform(), 0.f, duration)
                     .SetEase(eng::Ease::InBack)
                     .SetUpdate(eng::UpdateMode::Unscaled);
    }
}

void NarrativeTextView::PlayText(const std::string& text) {
    line_ = text;
    sinceLetter_ = 0;
    reveal_ = 0;
    // A delay of 0 or less would reveal nothing per step forever: show the line at once.
    if (DelayBetweenLetters <= 0 || line_.empty()) {
        FinishText();
        return;
    }
    SetLabel(ALPHA_BALISE + line_);
    playing_ = true;
}

void NarrativeTextView::FinishText() {
    SetLabel(line_);
    playing_ = false;
}

void NarrativeTextView::Update() {
    if (!playing_) return;
    // Time left over carries into the next frame: with a delay of 0.1 s, a frame of 0.25 s reveals
    // two letters and keeps 0.05 s.
    sinceLetter_ += eng::Time::unscaledDeltaTime();
    while (sinceLetter_ >= DelayBetweenLetters && reveal_ < line_.size()) {
        sinceLetter_ -= DelayBetweenLetters;
        ++reveal_;
        // Whole characters only: skip the continuation bytes of a multi-byte letter.
        while (reveal_ < line_.size() &&
               (static_cast<unsigned char>(line_[reveal_]) & 0xC0) == 0x80)
            ++reveal_;
    }
    if (reveal_ >= line_.size()) {
        FinishText();
        return;
    }
    SetLabel(line_.substr(0, reveal_) + ALPHA_BALISE + line_.substr(reveal_));
}

}  // namespace game
