#pragma once
// Small builders shared by the chest screens: a tappable button with its face and label, the
// sprite of a chest or currency icon by its art name, and the colours of prices.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/services/ui/UiBuild.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace game::chest_ui {

namespace a = ui::anchor;

// A price the player cannot afford is drawn red, otherwise white.
inline constexpr eng::Color kUnaffordable{1, 0, 0, 1};
inline constexpr eng::Color kAffordable{1, 1, 1, 1};
inline eng::Color PriceColor(bool affordable) {
    return affordable ? kAffordable : kUnaffordable;
}

struct ButtonParts {
    eng::RectTransform* rect = nullptr;
    eng::Button* button = nullptr;
    eng::Text* label = nullptr;  // null without text
};

// `face` is an art name ("ui/button/green"); an empty `text` adds no label.
ButtonParts MakeButton(eng::RectTransform& parent, std::string name, eng::Vec2 anchorPoint,
                       eng::Vec2 position, eng::Vec2 size, const std::string& face,
                       const std::string& text, float textSize = 52);

// The art kit's picture of that name, none for an empty name.
eng::SpritePtr Icon(const std::string& name);

// White bold text with a dark outline, as the chest screens write.
ui::TextStyle Style(float size, eng::Color color = eng::Color::White(), float outline = 4);

// A full-screen overlay canvas drawn above the menu (sorting order `order`).
eng::RectTransform* OverlayCanvas(const char* name, int order);

}  // namespace game::chest_ui
