/*
 * Collects the shapes a collider describes, places them in the target frame and builds them as
 * Box2D shapes. Bad input adds no shape and leaves a reason, which problem() hands back; shapes
 * accepted earlier stay. Bounds, closest point and containment are then answered from the built
 * shapes, so measurements use the same geometry as the simulation. Queries therefore make sense
 * after the describing calls are done.
 */
#include "engine/physics/ShapeCollector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsState.h"

namespace eng::physics_detail {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (counter-clockwise, no collinear points) after welding points Box2D would weld,
// so that what we accept is exactly what Box2D can build.
// The convex hull of the points (empty under three distinct ones), in a buffer kept between
// calls: shapes are measured every frame.
const std::vector<Vec2>& Hull(std::span<const Vec2> input) {
    // The returned reference points into this static storage, and the next call overwrites it, so
    // finish with one hull before asking for another.
    static std::vector<Vec2> pts, hull;
    pts.clear();
    hull.clear();
    for (Vec2 p : input) {
        // The first point of a close cluster is kept and later ones within kMinShapeSize are
        // dropped.
        bool unique = std::none_of(pts.begin(), pts.end(), [&](Vec2 q) {
            return (p - q).SqrMagnitude() < kMinShapeSize * kMinShapeSize;
        });
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return hull;
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The lower and upper chains share one buffer, and twice the point count is enough room for
    // both.
    hull.resize(2 * pts.size());
    size_t k = 0;
    // Lower chain, left to right: a point that makes a right turn or lies straight on is popped.
    // For a unit square plus its centre this leaves (0,0) (1,0) (1,1).
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, right to left. The bound t keeps the popping from eating into the finished
    // lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The last entry repeats the first and is cut off: the square with its centre ends at five
    // entries and leaves four corners. Points on one line shrink to two, which Polygon() refuses.
    hull.resize(k - 1);
    return hull;
}

float Area(const std::vector<Vec2>& hull) {
    float twice = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace

const b2Shape& BuiltShape::shape() const {
    switch (kind) {
        case Kind::Polygon:
            return polygon;
        case Kind::Segment:
            return edge;
        default:
            return circle;
    }
}

ShapeCollector::ShapeCollector(Vec2 scale, Vec2 framePosition, float frameAngle)
    : ShapeSink(scale),
      position_(framePosition),
      cos_(std::cos(frameAngle)),
      sin_(std::sin(frameAngle)) {}

ShapeCollector::ShapeCollector(Vec2 scale, Vec2 framePosition, float frameAngle,
                               std::vector<BuiltShape> buffer)
    : ShapeCollector(scale, framePosition, frameAngle) {
    // Takes over the caller's buffer for its capacity; its old shapes are discarded.
    shapes_ = std::move(buffer);
    shapes_.clear();
}

// Rotates, then translates. With a frame at (1,0) turned 90 degrees, the point (2,0) lands on
// (1,2).
Vec2 ShapeCollector::Map(Vec2 p) const {
    return {position_.x + cos_ * p.x - sin_ * p.y, position_.y + sin_ * p.x + cos_ * p.y};
}

void ShapeCollector::Circle(Vec2 center, float radius) {
    if (!Finite(center) || !Finite(radius)) return Invalid("its size is not a finite number");
    // Written as a rejection of small values, so negative radii are refused as well.
    if (radius <= kMinShapeSize) return Invalid("its radius is zero");
    BuiltShape s;
    s.kind = BuiltShape::Kind::Circle;
    s.circle.m_p = ToB2(Map(center));
    s.circle.m_radius = radius;
    s.radius = radius;
    shapes_.push_back(s);
}

void ShapeCollector::Polygon(std::span<const Vec2> corners) {
    static std::vector<Vec2> mapped;
    mapped.clear();
    for (Vec2 c : corners) {
        if (!Finite(c)) return Invalid("its size is not a finite number");
        mapped.push_back(Map(c));
    }
    const std::vector<Vec2>& hull = Hull(mapped);
    if (hull.size() < 3 || Area(hull) <= kMinShapeSize * kMinShapeSize)
        return Invalid("it has no area");
    // Must come before the copy below, because pts has a fixed size and a longer hull would run
    // past its end.
    if (hull.size() > b2_maxPolygonVertices) return Invalid("a piece has more than 8 corners");
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) pts[i] = ToB2(hull[i]);
    BuiltShape s;
    s.kind = BuiltShape::Kind::Polygon;
    s.polygon.Set(pts, static_cast<int32>(hull.size()));
    shapes_.push_back(s);
}

void ShapeCollector::Segment(Vec2 a, Vec2 b, float radius) {
    if (!Finite(a) || !Finite(b) || !Finite(radius))
        return Invalid("its points are not finite numbers");
    // Dropped without a complaint so that one repeated point does not spoil a chain; if no segment
    // survives, problem() reports that there is no size.
    if ((b - a).Magnitude() <= kMinShapeSize) return;  // a repeated point: nothing to add
    BuiltShape s;
    s.kind = BuiltShape::Kind::Segment;
    s.edge.SetTwoSided(ToB2(Map(a)), ToB2(Map(b)));
    s.radius = std::max(radius, 0.0f);
    // With no thickness, the edge keeps Box2D's own small default radius, while s.radius stays 0
    // so that measurements treat it as a bare line.
    if (s.radius > 0) s.edge.m_radius = s.radius;
    shapes_.push_back(s);
}

void ShapeCollector::Invalid(std::string_view reason) {
    // The first reason wins; later ones are often consequences of it.
    if (problem_.empty()) problem_ = std::string(reason);
}

std::string ShapeCollector::problem() const {
    if (!problem_.empty()) return problem_;
    if (shapes_.empty()) return "it has no size";
    return {};
}

Bounds2D ShapeCollector::Bounds() const {
    float inf = std::numeric_limits<float>::infinity();
    // Starts inverted so that the first point added sets both corners. With no shapes the
    // infinities would remain, hence the early return at the end.
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    auto add = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const BuiltShape& s : shapes_) {
        switch (s.kind) {
            case BuiltShape::Kind::Circle:
                add(FromB2(s.circle.m_p), s.radius);
                break;
            case BuiltShape::Kind::Polygon:
                for (int i = 0; i < s.polygon.m_count; ++i) add(FromB2(s.polygon.m_vertices[i]), 0);
                break;
            case BuiltShape::Kind::Segment:
                add(FromB2(s.edge.m_vertex1), s.radius);
                add(FromB2(s.edge.m_vertex2), s.radius);
                break;
        }
    }
    if (shapes_.empty()) return {position_, {}};
    return Bounds2D::FromMinMax(lo, hi);
}

namespace {

// Distance from `point` to the shape's surface (0 or less inside) and the nearest surface point.
float Gap(const BuiltShape& s, Vec2 point, Vec2& nearest) {
    b2CircleShape probe;
    probe.m_p = ToB2(point);
    probe.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(&probe, 0);
    in.proxyB.Set(&s.shape(), 0);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    // Radii are left out so that Box2D's polygon skin does not count; the real radius is
    // subtracted by hand below.
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache tells b2Distance to start from scratch; an uninitialised count would be read
    // as earlier results.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // Distance to the core shape; circles and thick segments reach `radius` beyond it.
    float gap = out.distance - s.radius;
    if (gap <= 0) {
        nearest = point;
    } else {
        Vec2 core = FromB2(out.pointB);
        // Walks from the core towards the point by the radius. At distance 5 with radius 2 the gap
        // is 3 and the nearest point lies two fifths of the way. The distance exceeds the radius
        // here, so it is not zero.
        nearest = core + (point - core) * (s.radius / out.distance);
    }
    return gap;
}

}  // namespace

Vec2 ShapeCollector::ClosestPoint(Vec2 point) const {
    float best = std::numeric_limits<float>::infinity();
    Vec2 result = point;
    for (const BuiltShape& s : shapes_) {
        Vec2 nearest;
        float gap = Gap(s, point, nearest);
        // A point inside or touching any shape is its own closest point, so the remaining shapes
        // need no look. With no shapes at all the point also comes back unchanged.
        if (gap <= 0) return point;
        if (gap < best) {
            best = gap;
            result = nearest;
        }
    }
    return result;
}

bool ShapeCollector::Contains(Vec2 point) const {
    for (const BuiltShape& s : shapes_) {
        // A bare segment has no inside.
        if (s.kind == BuiltShape::Kind::Segment && s.radius <= 0) continue;
        Vec2 nearest;
        // Touching the surface counts as inside, and one matching shape is enough.
        if (Gap(s, point, nearest) <= 0) return true;
    }
    return false;
}

}  // namespace eng::physics_detail
