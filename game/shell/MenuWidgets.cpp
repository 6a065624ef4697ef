/*
 * Gives the menu's texts, buttons and popups one common look on top of the general ui helpers.
 * Callers add their own widgets to the returned rectangles.
 */
#include "game/shell/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"

namespace game::menu_ui {

namespace a = ui::anchor;

// Sets just these three fields and returns a copy, so a caller can adjust alignment or minimum
// size without affecting other texts.
ui::TextStyle Style(float size, eng::Color color, float outline) {
    ui::TextStyle style;
    style.size = size;
    style.color = color;
    style.outline = outline;
    return style;
}

ButtonParts MakeButton(eng::RectTransform& parent, std::string name, eng::Vec2 anchorPoint,
                       eng::Vec2 position, eng::Vec2 size, const std::string& face,
                       const std::string& text, float textSize) {
    ButtonParts parts;
    parts.rect = ui::Box(parent, std::move(name), anchorPoint, position, size);
    eng::UIImage* image = ui::Picture(*parts.rect, face);
    image->setRaycastTarget(true);
    parts.button = parts.rect->gameObject().AddComponent<eng::Button>();
    parts.button->setTargetGraphic(image);
    // Without text no label object is created and parts.label keeps its initial value.
    if (!text.empty()) {
        ui::TextStyle style = Style(textSize, eng::Color::White(), 4);
        // Lets a long text shrink to half its size at most. The label is also smaller than the
        // face: a 400 x 140 button leaves it 360 x 120.
        style.minSize = textSize * 0.5f;
        parts.label = ui::Label(*parts.rect, "Text", text, a::kCenter, {0, 4},
                                {size.x - 40, size.y - 20}, style);
    }
    return parts;
}

// Returns the panel, not the root, so content is placed relative to the frame while the dimming
// layer still covers the whole root.
eng::RectTransform* PopupFrame(eng::RectTransform& root, eng::Vec2 size, const std::string& title) {
    eng::RectTransform* dim = ui::Fill(root, "Dim");
    eng::UIImage* shade = ui::Picture(*dim, "ui/white", eng::Color(0.02f, 0.06f, 0.12f, 0.72f));
    shade->setRaycastTarget(true);  // taps do not reach the menu under the popup
    eng::RectTransform* panel = ui::Box(root, "Panel", a::kCenter, {0, 0}, size);
    ui::Picture(*panel, "ui/panel");
    if (!title.empty()) {
        // The banner takes 80 % of the panel's width and the title 70 %: for a panel 860 wide, 688
        // and 602.
        eng::RectTransform* banner =
            ui::Box(*panel, "Banner", a::kTop, {0, 0}, {size.x * 0.8f, 150});
        ui::Picture(*banner, "ui/banner/blue");
        ui::Label(*banner, "Title", title, a::kCenter, {0, 8}, {size.x * 0.7f, 110},
                  Style(64, eng::Color::White(), 5));
    }
    return panel;
}

}  // namespace game::menu_ui
