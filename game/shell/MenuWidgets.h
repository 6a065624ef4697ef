#pragma once
// Pieces the menu screens share: a labelled button with an art kit face, a dimmed popup frame.
#include <string>

#include "engine/core/Math.h"
#include "game/services/ui/UiBuild.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace game::menu_ui {

struct ButtonParts {
    eng::Button* button = nullptr;
    eng::RectTransform* rect = nullptr;
    eng::Text* label = nullptr;
};

// A tappable picture (`face` from the art kit) with a centred label (none when `text` is empty).
ButtonParts MakeButton(eng::RectTransform& parent, std::string name, eng::Vec2 anchorPoint,
                       eng::Vec2 position, eng::Vec2 size, const std::string& face,
                       const std::string& text, float textSize = 52);

// A full-screen dim that swallows taps, with a framed panel of `size` in the middle; returns the
// panel.
eng::RectTransform* PopupFrame(eng::RectTransform& root, eng::Vec2 size, const std::string& title);

ui::TextStyle Style(float size, eng::Color color = eng::Color::White(), float outline = 0);

}  // namespace game::menu_ui
