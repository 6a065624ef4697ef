#include "engine/render/detail/QuadShape.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

constexpr float kPixelTolerance = 0.05f;  // target pixels
constexpr float kUvTolerance = 1e-4f;

bool SameColor(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

Vec2 Pos(const DrawVertex& v) {
    return {v.x, v.y};
}
Vec2 Uv(const DrawVertex& v) {
    return {v.u, v.v};
}

}  // namespace

std::optional<QuadShape> RecogniseQuad(const std::array<const DrawVertex*, 4>& corners,
                                       bool textured) {
    const DrawVertex &a = *corners[0], &b = *corners[1], &c = *corners[2], &d = *corners[3];
    if (!SameColor(a, b) || !SameColor(a, c) || !SameColor(a, d)) return std::nullopt;
    const Vec2 e1 = Pos(b) - Pos(a), e2 = Pos(d) - Pos(a);
    const float l1 = e1.Magnitude(), l2 = e2.Magnitude();
    if (!(l1 > kPixelTolerance && l2 > kPixelTolerance)) return std::nullopt;
    // A parallelogram (the fourth corner closes it) with a right angle.
    if (Vec2::Distance(Pos(a) + e1 + e2, Pos(c)) > kPixelTolerance) return std::nullopt;
    if (std::fabs(Vec2::Dot(e1, e2)) / l2 > kPixelTolerance) return std::nullopt;

    QuadShape q;
    q.color = {a.r, a.g, a.b, a.a};
    q.center = (Pos(a) + Pos(c)) * 0.5f;
    Vec2 ux{1, 0}, uy{0, 1};
    const bool straight = std::fabs(e1.x) <= kPixelTolerance || std::fabs(e1.y) <= kPixelTolerance;
    if (!straight) {
        q.axisAligned = false;
        q.angle = std::atan2(e1.y, e1.x) * kRad2Deg;
        ux = e1 / l1;
        uy = {-ux.y, ux.x};
    }
    // Each corner's place in the unrotated rectangle: left or right, top or bottom.
    const DrawVertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [bottom][right]
    float halfW = 0, halfH = 0;
    for (const DrawVertex* v : corners) {
        Vec2 rel = Pos(*v) - q.center;
        float lx = Vec2::Dot(rel, ux), ly = Vec2::Dot(rel, uy);
        const DrawVertex*& slot = at[ly > 0 ? 1 : 0][lx > 0 ? 1 : 0];
        if (slot) return std::nullopt;  // degenerate
        slot = v;
        halfW = std::max(halfW, std::fabs(lx));
        halfH = std::max(halfH, std::fabs(ly));
    }
    q.width = 2 * halfW;
    q.height = 2 * halfH;
    q.left = std::min({a.x, b.x, c.x, d.x});
    q.right = std::max({a.x, b.x, c.x, d.x});
    q.top = std::min({a.y, b.y, c.y, d.y});
    q.bottom = std::max({a.y, b.y, c.y, d.y});
    if (!textured) return q;

    // Texture coordinates must form a rectangle too, with sides along the quad's.
    if (Vec2::Distance(Uv(a) + (Uv(b) - Uv(a)) + (Uv(d) - Uv(a)), Uv(c)) > kUvTolerance) {
        return std::nullopt;
    }
    const Vec2 topLeft = Uv(*at[0][0]);
    const Vec2 alongW = Uv(*at[0][1]) - topLeft;  // left to right
    const Vec2 alongH = Uv(*at[1][0]) - topLeft;  // top to bottom
    float runW, runH;                             // the coordinate changes along each side
    if (std::fabs(alongW.y) <= kUvTolerance && std::fabs(alongH.x) <= kUvTolerance) {
        runW = alongW.x;
        runH = alongH.y;
        q.u0 = std::min(topLeft.x, topLeft.x + runW);
        q.u1 = std::max(topLeft.x, topLeft.x + runW);
        q.v0 = std::min(topLeft.y, topLeft.y + runH);
        q.v1 = std::max(topLeft.y, topLeft.y + runH);
    } else if (std::fabs(alongW.x) <= kUvTolerance && std::fabs(alongH.y) <= kUvTolerance) {
        q.transpose = true;
        runW = alongW.y;
        runH = alongH.x;
        q.u0 = std::min(topLeft.x, topLeft.x + runH);
        q.u1 = std::max(topLeft.x, topLeft.x + runH);
        q.v0 = std::min(topLeft.y, topLeft.y + runW);
        q.v1 = std::max(topLeft.y, topLeft.y + runW);
    } else {
        return std::nullopt;
    }
    // A run of zero (a band of the texture thinner than a pixel) stretches that band.
    q.flipAlongWidth = runW < 0;
    q.flipAlongHeight = runH < 0;
    return q;
}

}  // namespace eng::detail
