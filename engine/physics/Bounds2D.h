/*
 * Stores a box as centre and size and works out its corners on demand. Edges count as inside, so
 * boxes that only touch still intersect.
 */
#pragma once
// An axis-aligned box in world space: what a collider covers.
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct Bounds2D {
    Vec2 center;
    Vec2 size;

    // Corners (0, 0) and (4, 2) give centre (2, 1) and size (4, 2); min must not exceed max, or
    // the size turns negative.
    static Bounds2D FromMinMax(Vec2 min, Vec2 max) { return {(min + max) * 0.5f, max - min}; }
    Vec2 extents() const { return size * 0.5f; }
    Vec2 min() const { return center - extents(); }
    Vec2 max() const { return center + extents(); }
    bool Contains(Vec2 p) const {
        Vec2 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    bool Intersects(const Bounds2D& o) const {
        Vec2 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y;
    }
    // Grows to the smallest box around both. A zero-size box still counts as a point.
    void Encapsulate(const Bounds2D& o) {
        Vec2 a = min(), b = max(), c = o.min(), d = o.max();
        *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y)},
                           {std::max(b.x, d.x), std::max(b.y, d.y)});
    }
    bool operator==(const Bounds2D&) const = default;
};

}  // namespace eng
