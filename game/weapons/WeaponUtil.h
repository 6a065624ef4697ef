#pragma once
// Small helpers shared by the weapons and hazards: sides, finding the ship behind a collider,
// effect copies and unit directions.
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Collider2D;
class GameObject;
struct ObjectTemplate;
}  // namespace eng

namespace game {

class ShipAI;

// Two tags are one side only when both are set and equal; an untagged projectile has no side.
bool SameSide(const std::string& a, const std::string& b);
// The ship behaviour on the collider's own object.
ShipAI* ShipOnObject(const eng::Collider2D& collider);
// The ship behaviour on the collider's object or its nearest ancestor.
ShipAI* ShipInParents(const eng::Collider2D& collider);
// A copy of an effect template at a point, unparented; null when there is no template.
eng::GameObject* SpawnEffect(const eng::ObjectTemplate* effect, eng::Vec3 position,
                             eng::Quat rotation = eng::Quat::Identity());
// Unit vector from `from` to `to`, zero when they (nearly) coincide.
eng::Vec2 DirectionTo(eng::Vec2 from, eng::Vec2 to);
// A random unit direction, for pushes that have no natural direction.
eng::Vec2 RandomDirection();
// Degrees about the view axis of a direction.
float AngleOf(eng::Vec2 direction);

}  // namespace game
