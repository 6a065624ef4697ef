#pragma once
// Internal to the physics module: turns a collider's description into Box2D shapes placed in a
// given frame (its body's frame for fixtures, the world for bounds and closest points), refusing
// shapes too small or malformed for the solver.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/Bounds2D.h"
#include "engine/physics/ShapeSink.h"

namespace eng::physics_detail {

// Smallest size worth simulating: Box2D's own slop.
inline constexpr float kMinShapeSize = b2_linearSlop;

struct BuiltShape {
    enum class Kind { Circle, Polygon, Segment };
    BuiltShape() { edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(1, 0)); }
    Kind kind = Kind::Circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    float radius = 0;  // circle radius or segment thickness (a polygon's skin is not counted)

    const b2Shape& shape() const;
};

class ShapeCollector final : public ShapeSink {
  public:
    ShapeCollector(Vec2 scale, Vec2 framePosition, float frameAngle);
    // Collects into `buffer` (emptied, its capacity kept); TakeBuffer hands it back, so callers
    // that measure shapes every frame allocate nothing.
    ShapeCollector(Vec2 scale, Vec2 framePosition, float frameAngle,
                   std::vector<BuiltShape> buffer);
    std::vector<BuiltShape> TakeBuffer() { return std::move(shapes_); }

    void Circle(Vec2 center, float radius) override;
    void Polygon(std::span<const Vec2> corners) override;
    void Segment(Vec2 a, Vec2 b, float radius) override;
    void Invalid(std::string_view reason) override;

    bool valid() const { return problem_.empty() && !shapes_.empty(); }
    // Why the shape cannot be used ("" when it can).
    std::string problem() const;
    const std::vector<BuiltShape>& shapes() const { return shapes_; }

    // Over every shape, in the frame the shapes were placed in (meant for the world frame).
    Bounds2D Bounds() const;
    Vec2 ClosestPoint(Vec2 point) const;
    bool Contains(Vec2 point) const;

  private:
    Vec2 Map(Vec2 p) const;
    Vec2 position_;
    float cos_, sin_;
    std::vector<BuiltShape> shapes_;
    std::string problem_;
};

}  // namespace eng::physics_detail
