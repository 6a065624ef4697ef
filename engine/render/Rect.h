/*
 * Keeps a corner and a size and derives the far edges by addition, so code that works in edges,
 * such as Bounding and Intersect, has to subtract back to a size at the end.
 */
#pragma once
// An axis-aligned rectangle: minimum corner plus size.
#include <algorithm>
#include <iterator>

#include "engine/core/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // The edges are not reordered: an xMax below xMin gives a negative width, which Empty()
    // reports as empty.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // The axis-aligned box around a set of points (their x and y).
    template <class Points>
    static Rect Bounding(const Points& points) {
        // Needs at least one point, as the first is read before the loop. Starting from it rather
        // than from zero keeps the origin out of the box: (2,3) and (5,7) give {2, 3, 3, 4}.
        auto it = std::begin(points);
        float x0 = it->x, x1 = x0, y0 = it->y, y1 = y0;
        for (const auto& p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return MinMax(x0, y0, x1, y1);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }

    // Edges inclusive, so a point on the border of two touching rectangles hits both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict, unlike Contains: {0,0,2,2} and {2,0,2,2} share an edge but do not overlap, since
        // 2 < 2 fails.
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        // Disjoint inputs would give negative sizes; clamping makes them zero, so the result is
        // Empty().
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
