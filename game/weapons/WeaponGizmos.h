#pragma once
// Development drawing of the weapons and hazards: shapes collected by DrawDebugGizmos calls for a
// debug overlay to show. Has no effect on play.
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct GizmoShape {
    enum class Kind { Circle, Box, Ray, Sphere };
    Kind kind = Kind::Circle;
    eng::Vec2 a;       // centre, or the ray's start
    eng::Vec2 b;       // box size, or the ray's end
    float radius = 0;  // circles and spheres
    float angle = 0;   // box rotation, degrees
    eng::Color color;
};

class WeaponGizmos {
  public:
    static void Circle(eng::Vec2 center, float radius, eng::Color color);
    static void Box(eng::Vec2 center, eng::Vec2 size, float angle, eng::Color color);
    static void Ray(eng::Vec2 from, eng::Vec2 to, eng::Color color);
    static void Sphere(eng::Vec2 center, float radius, eng::Color color);
    static const std::vector<GizmoShape>& Shapes() { return shapes_; }
    static void Clear() { shapes_.clear(); }

  private:
    static inline std::vector<GizmoShape> shapes_;
};

}  // namespace game
