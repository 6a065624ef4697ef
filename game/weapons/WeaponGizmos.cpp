/*
 * Appends debug shapes to one static list shared by all callers. Shapes stay until Clear is
 * called, so whoever shows them must also clear them, or the list grows with every draw.
 */
#include "game/weapons/WeaponGizmos.h"

namespace game {

void WeaponGizmos::Circle(eng::Vec2 center, float radius, eng::Color color) {
    shapes_.push_back({GizmoShape::Kind::Circle, center, {}, radius, 0, color});
}

void WeaponGizmos::Box(eng::Vec2 center, eng::Vec2 size, float angle, eng::Color color) {
    shapes_.push_back({GizmoShape::Kind::Box, center, size, 0, angle, color});
}

void WeaponGizmos::Ray(eng::Vec2 from, eng::Vec2 to, eng::Color color) {
    shapes_.push_back({GizmoShape::Kind::Ray, from, to, 0, 0, color});
}

void WeaponGizmos::Sphere(eng::Vec2 center, float radius, eng::Color color) {
    shapes_.push_back({GizmoShape::Kind::Sphere, center, {}, radius, 0, color});
}

}  // namespace game
