/*
 * Shows a count against a need as text, a slider value and a mark, skipping whichever of the three
 * is not set. The builder creates those parts, wires them into a handler on the bar's own object
 * and puts it in an empty state, after which callers only use the two setters.
 */
#include "game/cards/ui/ProgressBarHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/CardFaceArt.h"
#include "game/art/Palette.h"
#include "game/services/ui/UiBuild.h"

namespace game {

void ProgressBarHandler::Set(int current, int needed) {
    if (eng::Text* text = ProgressText.Get())
        text->setText(std::to_string(current) + "/" + std::to_string(needed));
    // Nothing needed counts as full rather than dividing by zero.
    const float fill = needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1;
    // The fraction is passed on unclamped: 6 of 4 writes "6/4" and sends 1.5.
    if (eng::Slider* slider = Slider.Get()) slider->setValue(fill);
    // With nothing needed, 0 >= 0 also shows the mark, in step with the full slider.
    if (eng::GameObject* full = ProgressFull.Get()) full->SetActive(current >= needed);
}

// Lasts until the next Set, which overwrites the text, the slider and the mark together.
void ProgressBarHandler::SetMaxed(const std::string& s) {
    if (eng::Text* text = ProgressText.Get()) text->setText(s);
    if (eng::Slider* slider = Slider.Get()) slider->setValue(1);
    if (eng::GameObject* full = ProgressFull.Get()) full->SetActive(true);
}

ProgressBarHandler* BuildProgressBar(eng::RectTransform& parent, eng::Vec2 anchorPoint,
                                     eng::Vec2 position, eng::Vec2 size) {
    namespace p = art::palette;
    ui::BarStyle style;
    style.fillColor = p::kBlue;
    style.padding = 5;
    eng::Slider* slider = ui::Bar(parent, "ProgressBar", anchorPoint, position, size, style);
    eng::RectTransform& bar = *slider->GetComponent<eng::RectTransform>();

    // The green fill and the badge share this parent, so one SetActive on it switches both. The
    // fill takes the same padding as the blue one to cover the same area.
    eng::RectTransform* full = ui::Fill(bar, "ProgressFull");
    ui::Picture(*ui::Fill(*full, "FullFill", style.padding), "ui/bar/fill", p::kGreen);
    // Sizes follow the bar's height: at 44 units the badge is 57.2 square, moved 11.44 right of
    // the left anchor, and the text is 27.28 with a minimum of 17.6.
    const float badge = size.y * 1.3f;
    ui::Picture(*full, "UpgradeBadge", art::kUpgradeBadgeName, ui::anchor::kLeft, {badge * 0.2f, 0},
                {badge, badge});

    ui::TextStyle text;
    text.size = size.y * 0.62f;
    text.outline = 2.5f;
    text.minSize = size.y * 0.4f;
    eng::Text* label =
        ui::Label(bar, "ProgressText", "", ui::anchor::kCenter, {0, 1}, {size.x - 8, size.y}, text);

    auto* handler = bar.gameObject().AddComponent<ProgressBarHandler>();
    handler->ProgressText = label;
    handler->Slider = slider;
    handler->ProgressFull = &full->gameObject();
    // Needs 1 rather than 0, because 0 of 0 would count as full and show the mark.
    handler->Set(0, 1);
    return handler;
}

}  // namespace game
