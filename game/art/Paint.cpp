/*
 * Builds paints as functions of a point and its distance to a shape's edge. The gradients turn the
 * point into a position along a list of stops, and SampleStops picks the colour there. EdgeBlend
 * instead wraps another paint and uses the distance.
 */
#include "game/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::art {

Paint::Paint(Color color)
    : f_([color](Vec2, float) { return color; }), solid_(true), color_(color) {}

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Lighten(Color c, float amount) {
    return Mix(c, Color(1, 1, 1, c.a), amount);
}
Color Darken(Color c, float amount) {
    return Mix(c, Color(0, 0, 0, c.a), amount);
}
Color Hex(const char* hex) {
    return Color::FromHex(hex, Color(1, 0, 1, 1));
}

// Stops must be in ascending order. Two stops at the same position make a hard edge: exactly there
// the first one's colour applies, just past it the second's.
Color SampleStops(const std::vector<ColorStop>& stops, float t) {
    if (stops.empty()) return Color::Clear();
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            float k = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].color, stops[i].color, k);
        }
    }
    return stops.back().color;
}

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
    Vec2 axis = to - from;
    float len2 = std::max(Vec2::Dot(axis, axis), 1e-6f);
    return Paint([from, axis, len2, stops = std::move(stops)](Vec2 p, float) {
        // Projects the point onto the axis: from y 10 to y 50, a point at y 20 gives 400 / 1600 =
        // 0.25.
        return SampleStops(stops, Vec2::Dot(p - from, axis) / len2);
    });
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<ColorStop> stops) {
    radius = std::max(radius, 1e-3f);
    return Paint([centre, radius, stops = std::move(stops)](Vec2 p, float) {
        return SampleStops(stops, (p - centre).Magnitude() / radius);
    });
}

Paint Paint::EdgeBlend(Paint base, Color edge, float width) {
    width = std::max(width, 1e-3f);
    return Paint([base = std::move(base), edge, width](Vec2 p, float d) {
        float t = std::clamp(1.0f + d / width, 0.0f, 1.0f);  // 0 deep inside, 1 at the edge
        // Squaring holds the blend close to the edge: 5 pixels inside a width of 10, t is 0.5 but
        // the weight only 0.25.
        return Mix(base(p, d), edge, t * t);
    });
}

}  // namespace game::art
