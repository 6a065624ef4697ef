/*
 * Cuts an outline into convex pieces. Repeated points are removed and the order is made
 * counter-clockwise first, because the corner tests that follow read a positive cross product as a
 * left turn. A small convex outline is returned whole; otherwise ears, corners whose triangle
 * holds no other corner, are cut off one at a time until a last triangle remains.
 */
#include "engine/physics/PolygonPieces.h"

#include <algorithm>

namespace eng::physics_detail {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c in counter-clockwise order; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(std::span<const Vec2> outline) {
    std::vector<Vec2> pts;
    for (Vec2 p : outline) {
        if (pts.empty() || pts.back() != p) pts.push_back(p);
    }
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 3) return {};

    float twiceArea = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    if (twiceArea < 0) std::reverse(pts.begin(), pts.end());

    const size_t n = pts.size();
    bool convex = true;
    // Zero is accepted, so a corner in the middle of a straight side does not make the outline
    // concave.
    for (size_t i = 0; i < n && convex; ++i) {
        convex = Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) >= 0;
    }
    if (convex && n <= 8) return {pts};

    // Ear clipping: O(n²), fine for authored outlines of a few dozen points.
    std::vector<std::vector<Vec2>> pieces;
    std::vector<size_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = i;
    size_t guard = 0;
    while (ring.size() > 3 && guard++ < 4 * n * n) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            size_t ip = ring[(i + ring.size() - 1) % ring.size()];
            size_t ic = ring[i];
            size_t in = ring[(i + 1) % ring.size()];
            Vec2 a = pts[ip], b = pts[ic], c = pts[in];
            float turn = Cross(a, b, c);
            if (turn == 0) {  // collinear corner: drop it, it adds nothing
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            // In the L-shape (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), the corner at (0,0) is refused
            // because (1,1) lies on its triangle's long edge; the next corner, (2,0), becomes the
            // first ear.
            bool empty = true;
            for (size_t j : ring) {
                if (j == ip || j == ic || j == in) continue;
                if (InTriangle(pts[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            // Erasing shifts the ring, so the scan stops here and starts again with fresh
            // neighbours.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was cut
    }
    if (ring.size() == 3) pieces.push_back({pts[ring[0]], pts[ring[1]], pts[ring[2]]});
    return pieces;
}

}  // namespace eng::physics_detail
