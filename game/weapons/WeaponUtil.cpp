/*
 * Keeps no state: each function asks the engine once and hands the answer back, except
 * RandomDirection, which may draw several times.
 */
#include "game/weapons/WeaponUtil.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/turns/ShipAI.h"

namespace game {

bool SameSide(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && a == b;
}

ShipAI* ShipOnObject(const eng::Collider2D& collider) {
    return collider.gameObject().GetComponent<ShipAI>();
}

ShipAI* ShipInParents(const eng::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<ShipAI>();
}

eng::GameObject* SpawnEffect(const eng::ObjectTemplate* effect, eng::Vec3 position,
                             eng::Quat rotation) {
    if (!effect) return nullptr;
    return eng::World::Instantiate(*effect, position, rotation);
}

eng::Vec2 DirectionTo(eng::Vec2 from, eng::Vec2 to) {
    return (to - from).Normalized();
}

eng::Vec2 RandomDirection() {
    // A point inside the unit circle can be the centre itself; draw again rather than push nowhere.
    for (int i = 0; i < 16; ++i) {
        eng::Vec2 d = eng::Random::insideUnitCircle().Normalized();
        // A normalized vector has length 1 or is zero, so 0.5 merely tells the two apart.
        if (d.SqrMagnitude() > 0.5f) return d;
    }
    // Ends the search after 16 failed draws with a point on the circle itself, which can't be the
    // centre.
    return eng::Random::onUnitCircle();
}

float AngleOf(eng::Vec2 direction) {
    // Counter-clockwise from the x axis, within -180 to 180: (0, 1) gives 90 and (0, -1) gives
    // -90.
    return std::atan2(direction.y, direction.x) * eng::kRad2Deg;
}

}  // namespace game
