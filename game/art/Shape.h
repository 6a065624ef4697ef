#pragma once
// Shapes for the procedural art, as signed distance functions in pixels (negative inside). A
// distance gives anti-aliasing, outlines, glows and soft shadows from one description, and shapes
// combine with union, intersection and subtraction.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace game::art {

using eng::Vec2;

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    Box Expanded(float by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
    static Box Union(const Box& a, const Box& b);
    static Box Intersect(const Box& a, const Box& b);
    bool Empty() const { return maxX <= minX || maxY <= minY; }
};

class Shape {
  public:
    using Distance = std::function<float(Vec2)>;
    Shape() = default;
    Shape(Distance distance, Box bounds)
        : distance_(std::make_shared<Distance>(std::move(distance))), bounds_(bounds) {}

    float operator()(Vec2 p) const { return distance_ ? (*distance_)(p) : 1e9f; }
    const Box& bounds() const { return bounds_; }
    bool valid() const { return distance_ != nullptr; }

  private:
    std::shared_ptr<const Distance> distance_;  // shared: shapes are copied into combinations
    Box bounds_;
};

// --- primitives (image coordinates: x right, y down, pixels) ---------------------------------
Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float radiusX, float radiusY);
Shape RoundedRect(float x, float y, float width, float height, float radius);
Shape Capsule(Vec2 a, Vec2 b, float radius);  // a thick line with round ends
Shape Polygon(std::vector<Vec2> points);      // any simple polygon, either winding
Shape Ring(Vec2 centre, float radius, float thickness);
// A star with rounded tips; `inner` is the radius of the notches.
Shape Star(Vec2 centre, int points, float outer, float inner, float rotationDegrees = -90);
// A pie slice of a circle from `fromDegrees` to `toDegrees` (clockwise on screen).
Shape Sector(Vec2 centre, float radius, float fromDegrees, float toDegrees);
// Inside everywhere, bounded to a picture of `width` by `height`: for paints that cover a canvas.
Shape Everywhere(float width, float height);

// --- combinations ----------------------------------------------------------------------------
Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows (positive) or shrinks (negative) a shape by `amount` pixels; rounds its corners.
Shape Inflate(const Shape& a, float amount);
// A band of `width` pixels along the shape's edge, centred on it.
Shape Outline(const Shape& a, float width);
Shape Translate(const Shape& a, Vec2 by);
Shape Rotate(const Shape& a, float degrees, Vec2 pivot);
Shape Scale(const Shape& a, float factor, Vec2 pivot);
// The same shape with its distances sampled once on a pixel grid over `region` (plus a margin)
// and interpolated: much faster for costly shapes that are painted many times.
Shape Bake(const Shape& a, Box region);
// The shape and its mirror image across the vertical line x = axisX.
Shape MirrorX(const Shape& a, float axisX);

}  // namespace game::art
