#pragma once
// Small builders every screen uses: rectangles placed by anchor, pictures from the art kit, labels,
// display-only bars. Units are canvas units of the 1080 × 1920 portrait screen, y up.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutTypes.h"

namespace eng {
class RectTransform;
class Slider;
class Text;
class UIImage;
}  // namespace eng

namespace game::ui {

using eng::Color;
using eng::Vec2;

// Anchors of one point of the parent: (0, 0) bottom-left … (1, 1) top-right.
namespace anchor {
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
}  // namespace anchor

// A rectangle of `size` whose centre sits `position` from the anchor point of the parent.
eng::RectTransform* Box(eng::RectTransform& parent, std::string name, Vec2 anchorPoint,
                        Vec2 position, Vec2 size);
// A rectangle covering the parent, `inset` in from each side.
eng::RectTransform* Fill(eng::RectTransform& parent, std::string name, float inset = 0);

// A picture from the art kit on `rect` (sliced when the picture has borders), tinted `color`.
// An empty name gives a plain colour.
eng::UIImage* Picture(eng::RectTransform& rect, const std::string& sprite,
                      Color color = Color::White());
eng::UIImage* Picture(eng::RectTransform& parent, std::string name, const std::string& sprite,
                      Vec2 anchorPoint, Vec2 position, Vec2 size, Color color = Color::White());
// The same with a sprite made elsewhere.
eng::UIImage* Picture(eng::RectTransform& rect, eng::SpritePtr sprite,
                      Color color = Color::White());

struct TextStyle {
    float size = 40;
    Color color = Color::White();
    bool bold = true;
    float outline = 0;
    Color outlineColor{0.06f, 0.1f, 0.16f, 1};
    eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
    float minSize = 0;  // > 0: shrink to fit down to this size
};
eng::Text* Label(eng::RectTransform& parent, std::string name, const std::string& text,
                 Vec2 anchorPoint, Vec2 position, Vec2 size, const TextStyle& style);

// A bar that shows a value 0..1 and cannot be dragged: a track picture with a fill picture
// inside it (inset by `padding`), optionally a handle picture riding on the value.
struct BarStyle {
    std::string track = "ui/bar/back";
    Color trackColor = Color::White();
    std::string fill = "ui/bar/fill";
    Color fillColor = Color::White();
    float padding = 6;
    std::string handle;  // empty: none
    Vec2 handleSize{0, 0};
    // The fill drawn as a part of one picture (no stretching element under it): lighter.
    bool filled = false;
};
eng::Slider* Bar(eng::RectTransform& parent, std::string name, Vec2 anchorPoint, Vec2 position,
                 Vec2 size, const BarStyle& style);

}  // namespace game::ui
