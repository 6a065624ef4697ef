/*
 * Supplies the common parts the chest screens are assembled from: buttons, sprites by name, text
 * styles and overlay canvases. MakeButton takes its text look from Style, so a change there
 * reaches its labels too. The functions keep no state, and the objects they return belong to the
 * scene.
 */
#include "game/chests/ui/ChestUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/services/ui/UiSprites.h"

namespace game::chest_ui {

ButtonParts MakeButton(eng::RectTransform& parent, std::string name, eng::Vec2 anchorPoint,
                       eng::Vec2 position, eng::Vec2 size, const std::string& face,
                       const std::string& text, float textSize) {
    ButtonParts parts;
    parts.rect = ui::Box(parent, std::move(name), anchorPoint, position, size);
    eng::UIImage* image = ui::Picture(*parts.rect, face);
    // One image serves as the picture, the area that receives taps and the graphic the button acts
    // on.
    image->setRaycastTarget(true);
    parts.button = parts.rect->gameObject().AddComponent<eng::Button>();
    parts.button->setTargetGraphic(image);
    if (!text.empty()) {
        // The label is inset by 20 units at each side and may shrink to 60%, so the default 52 can
        // go down to 31.2.
        ui::TextStyle style = Style(textSize);
        style.minSize = textSize * 0.6f;
        parts.label = ui::Label(*parts.rect, "Text", text, a::kCenter, {0, 6},
                                {size.x - 40, size.y - 30}, style);
    }
    return parts;
}

eng::SpritePtr Icon(const std::string& name) {
    // Callers must accept a null sprite; an empty name is not looked up.
    if (name.empty()) return nullptr;
    return UiSprites::Get(name);
}

// Leaves minSize at its default, so callers whose text may shrink set it on the returned style.
ui::TextStyle Style(float size, eng::Color color, float outline) {
    ui::TextStyle style;
    style.size = size;
    style.color = color;
    style.outline = outline;
    style.outlineColor = art::palette::kInk;
    return style;
}

eng::RectTransform* OverlayCanvas(const char* name, int order) {
    eng::RectTransform* rect = eng::RectTransform::Create(name);
    auto* canvas = rect->gameObject().AddComponent<eng::Canvas>();
    canvas->setSortingOrder(order);
    // Children are laid out in units of a 1080 by 1920 portrait screen, whatever the real
    // resolution.
    canvas->setReferenceResolution({1080, 1920});
    return rect;
}

}  // namespace game::chest_ui
