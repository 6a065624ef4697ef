/*
 * Describes shapes as functions that give the signed distance from a point to the edge, negative
 * inside, each paired with a bounding box. Primitives compute the distance directly, while the
 * combining and transforming functions capture their operands and adjust the point or the result
 * on every call. Nested shapes therefore cost more per sample, which Bake cuts by storing
 * distances in a grid. Each box has to cover its shape, and the functions derive it alongside the
 * distance.
 */
#include "game/art/Shape.h"

#include "game/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Box BoxOf(const std::vector<Vec2>& points) {
    // Starts inside out so that the first point sets all four sides; an empty list returns this
    // inverted box.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : points) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

Vec2 RotateAround(Vec2 p, Vec2 pivot, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

}  // namespace

Box Box::Union(const Box& a, const Box& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

// Boxes that do not meet give a minimum above the maximum: x 0..10 with 20..30 yields 20..10.
Box Box::Intersect(const Box& a, const Box& b) {
    return {std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::min(a.maxX, b.maxX),
            std::min(a.maxY, b.maxY)};
}

Shape Circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return Length(p - c) - r; },
                 {c.x - r, c.y - r, c.x + r, c.y + r});
}

Shape Ellipse(Vec2 c, float rx, float ry) {
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    return Shape(
        [c, rx, ry](Vec2 p) {
            Vec2 d = p - c;
            // A close approximation of the true distance, exact on the axes.
            float k0 = Length({d.x / rx, d.y / ry});
            float k1 = Length({d.x / (rx * rx), d.y / (ry * ry)});
            // At the centre both lengths are zero and the formula below would divide zero by zero,
            // so the distance to the nearest edge is returned directly.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.0f) / k1;
        },
        {c.x - rx, c.y - ry, c.x + rx, c.y + ry});
}

Shape RoundedRect(float x, float y, float w, float h, float radius) {
    // At most half the shorter side: 10 by 4 with radius 5 gets 2 and becomes a pill. Width and
    // height must not be negative, as std::clamp needs ordered limits.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    Vec2 c{x + w * 0.5f, y + h * 0.5f};
    Vec2 half{w * 0.5f - radius, h * 0.5f - radius};
    return Shape(
        [c, half, radius](Vec2 p) {
            Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            // The first term measures points beyond the inner core, the second is negative only
            // within it. Subtracting the radius grows the core back to full size with round
            // corners.
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        {x, y, x + w, y + h});
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    return Shape(
        [a, b, r](Vec2 p) {
            Vec2 pa = p - a, ba = b - a;
            float len2 = Vec2::Dot(ba, ba);
            float t = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return Length(pa - ba * t) - r;
        },
        Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}
            .Expanded(r));
}

// Takes the nearest edge for the distance and an even-odd crossing count for the sign, so the
// winding direction does not matter. Fewer than three points give a shape that is outside
// everywhere.
Shape Polygon(std::vector<Vec2> v) {
    Box bounds = BoxOf(v);
    struct Edge {
        Vec2 a, e;
        float invLen2;
    };
    std::vector<Edge> edges;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        float len2 = Vec2::Dot(e, e);
        edges.push_back({v[i], e, len2 > 0 ? 1.0f / len2 : 0.0f});
    }
    if (v.size() < 3) edges.clear();
    return Shape(
        [edges = std::move(edges)](Vec2 p) {
            if (edges.empty()) return 1e9f;
            float d = 1e18f;
            bool inside = false;
            for (const Edge& edge : edges) {
                Vec2 w = p - edge.a;
                float t = std::clamp(Vec2::Dot(w, edge.e) * edge.invLen2, 0.0f, 1.0f);
                Vec2 b = w - edge.e * t;
                d = std::min(d, b.x * b.x + b.y * b.y);
                // Crossing test for inside/outside.
                float ay = edge.a.y, by = edge.a.y + edge.e.y;
                // Treating each edge as half open counts a shared corner once. Level edges fail
                // the first test, so the division by `edge.e.y` never sees zero.
                if ((ay > p.y) != (by > p.y) && p.x < edge.e.x * (p.y - ay) / edge.e.y + edge.a.x)
                    inside = !inside;
            }
            float dist = std::sqrt(d);
            return inside ? -dist : dist;
        },
        bounds);
}

Shape Ring(Vec2 c, float r, float thickness) {
    float half = thickness * 0.5f;
    return Shape([c, r, half](Vec2 p) { return std::fabs(Length(p - c) - r) - half; },
                 {c.x - r - half, c.y - r - half, c.x + r + half, c.y + r + half});
}

Shape Star(Vec2 c, int points, float outer, float inner, float rotationDegrees) {
    points = std::max(points, 3);
    // Slightly rounded tips read friendlier than needle points: shrink, then grow round.
    const float round = outer * 0.08f;
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDegrees + 180.0f * static_cast<float>(i) / points) * eng::kDeg2Rad;
        // Pulling the points in first lets the final inflation restore the size: with outer 20,
        // tips sit at 18.4 and grow back by 1.6.
        float r = (i % 2 == 0 ? outer : inner) - round;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Inflate(Polygon(std::move(v)), round);
}

Shape Sector(Vec2 c, float r, float fromDegrees, float toDegrees) {
    std::vector<Vec2> v{c};
    // Roughly one step per 6 degrees and at least two: a 12 degree ray gets 2, a quarter circle
    // 15.
    int steps = std::max(2, static_cast<int>(std::fabs(toDegrees - fromDegrees) / 6.0f));
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * eng::kDeg2Rad;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Intersect(Polygon(std::move(v)), Circle(c, r));
}

// The constant is not a real distance: even at the box's border a point counts as one pixel
// inside.
Shape Everywhere(float width, float height) {
    return Shape([](Vec2) { return -1.0f; }, {0, 0, width, height});
}

Shape Union(const Shape& a, const Shape& b) {
    // An invalid shape counts as nothing, which lets the list version below start from a default
    // Shape.
    if (!a.valid()) return b;
    if (!b.valid()) return a;
    return Shape([a, b](Vec2 p) { return std::min(a(p), b(p)); },
                 Box::Union(a.bounds(), b.bounds()));
}

Shape Union(const std::vector<Shape>& shapes) {
    Shape out;
    for (const auto& s : shapes) out = Union(out, s);
    return out;
}

Shape Intersect(const Shape& a, const Shape& b) {
    return Shape([a, b](Vec2 p) { return std::max(a(p), b(p)); },
                 Box::Intersect(a.bounds(), b.bounds()));
}

Shape Subtract(const Shape& a, const Shape& b) {
    // Cutting away can only shrink the shape, so the bounds of `a` still cover it.
    return Shape([a, b](Vec2 p) { return std::max(a(p), -b(p)); }, a.bounds());
}

Shape Inflate(const Shape& a, float amount) {
    // A negative amount shrinks the shape but leaves the box as it was, larger than needed yet
    // still covering.
    return Shape([a, amount](Vec2 p) { return a(p) - amount; },
                 a.bounds().Expanded(std::max(amount, 0.0f)));
}

Shape Outline(const Shape& a, float width) {
    float half = width * 0.5f;
    return Shape([a, half](Vec2 p) { return std::fabs(a(p)) - half; }, a.bounds().Expanded(half));
}

Shape Translate(const Shape& a, Vec2 by) {
    Box b = a.bounds();
    return Shape([a, by](Vec2 p) { return a(p - by); },
                 {b.minX + by.x, b.minY + by.y, b.maxX + by.x, b.maxY + by.y});
}

Shape Rotate(const Shape& a, float degrees, Vec2 pivot) {
    float rad = degrees * eng::kDeg2Rad;
    Box b = a.bounds();
    std::vector<Vec2> corners;
    for (Vec2 q :
         {Vec2{b.minX, b.minY}, Vec2{b.maxX, b.minY}, Vec2{b.minX, b.maxY}, Vec2{b.maxX, b.maxY}})
        corners.push_back(RotateAround(q, pivot, rad));
    // The point is turned backwards instead of the shape forwards. The box encloses the turned
    // corners, so a 10 by 10 box at 45 degrees grows to about 14.1.
    return Shape([a, pivot, rad](Vec2 p) { return a(RotateAround(p, pivot, -rad)); },
                 BoxOf(corners));
}

Shape Scale(const Shape& a, float factor, Vec2 pivot) {
    factor = std::max(factor, 1e-3f);
    Box b = a.bounds();
    auto map = [factor](float v, float pv) { return pv + (v - pv) * factor; };
    return Shape(
        [a, pivot, factor](Vec2 p) { return a(pivot + (p - pivot) / factor) * factor; },
        {map(b.minX, pivot.x), map(b.minY, pivot.y), map(b.maxX, pivot.x), map(b.maxY, pivot.y)});
}

Shape Bake(const Shape& a, Box region) {
    // Distances are sampled every other pixel: bilinear interpolation of a distance field is
    // exact along straight edges and close elsewhere, at a quarter of the cost.
    constexpr float kMargin = 12.0f;
    constexpr float kStep = 2.0f;
    region = region.Expanded(kMargin);
    const float x0 = std::floor(region.minX), y0 = std::floor(region.minY);
    const int w = static_cast<int>(std::ceil((region.maxX - x0) / kStep)) + 1;
    const int h = static_cast<int>(std::ceil((region.maxY - y0) / kStep)) + 1;
    // Must come before the allocation, since an inverted region can make these counts negative.
    if (w <= 1 || h <= 1 || Canvas::sizesOnly()) return a;  // nothing will be painted
    // Shared ownership lets copies of the baked shape use one grid instead of duplicating it.
    auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            (*grid)[static_cast<size_t>(y) * w + x] = a({x0 + x * kStep, y0 + y * kStep});
    }
    return Shape(
        [a, grid, x0, y0, w, h](Vec2 p) {
            float fx = (p.x - x0) / kStep, fy = (p.y - y0) / kStep;
            // Interpolation also reads the next column and row, so the last ones cannot start a
            // cell. Points off the grid ask the original shape.
            if (fx < 0 || fy < 0 || fx >= w - 1 || fy >= h - 1) return a(p);
            int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            float tx = fx - ix, ty = fy - iy;
            const float* row = grid->data() + static_cast<size_t>(iy) * w + ix;
            float top = row[0] + (row[1] - row[0]) * tx;
            float bottom = row[w] + (row[w + 1] - row[w]) * tx;
            return top + (bottom - top) * ty;
        },
        a.bounds());
}

Shape MirrorX(const Shape& a, float axisX) {
    Box b = a.bounds();
    // Mirroring swaps the sides: about axis 64, x 70..100 becomes 28..58. The result keeps both
    // halves, hence the union of boxes.
    Box mirrored{2 * axisX - b.maxX, b.minY, 2 * axisX - b.minX, b.maxY};
    return Shape(
        [a, axisX](Vec2 p) {
            return std::min(a(p), a({2 * axisX - p.x, p.y}));
        },
        Box::Union(b, mirrored));
}

}  // namespace game::art
