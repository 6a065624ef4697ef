#pragma once
// What fills a shape: a flat colour, gradients, or any function of the point and of its distance
// to the shape's edge (negative inside), which is how bevels and rim lights are made.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace game::art {

using eng::Color;
using eng::Vec2;

struct ColorStop {
    float at;  // 0..1
    Color color;
};

class Paint {
  public:
    using Function = std::function<Color(Vec2 point, float distance)>;
    Paint(Color color);  // NOLINT: a colour is the common paint
    explicit Paint(Function f) : f_(std::move(f)) {}

    Color operator()(Vec2 p, float d) const { return f_(p, d); }
    bool solid() const { return solid_; }
    const Color& color() const { return color_; }

    static Paint Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b) {
        return Linear(from, to, {{0, a}, {1, b}});
    }
    static Paint Vertical(float top, float bottom, Color a, Color b) {
        return Linear({0, top}, {0, bottom}, a, b);
    }
    static Paint Radial(Vec2 centre, float radius, std::vector<ColorStop> stops);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
        return Radial(centre, radius, {{0, inner}, {1, outer}});
    }
    // `base` inside, blending to `edge` over the last `width` pixels before the edge.
    static Paint EdgeBlend(Paint base, Color edge, float width);

  private:
    Function f_;
    bool solid_ = false;
    Color color_;
};

// Colour helpers in straight (not premultiplied) alpha.
Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float amount);  // towards white
Color Darken(Color c, float amount);   // towards black
Color Hex(const char* hex);            // "#RRGGBB" or "#RRGGBBAA"
Color SampleStops(const std::vector<ColorStop>& stops, float t);

}  // namespace game::art
