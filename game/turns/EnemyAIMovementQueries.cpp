// The physics questions of the targeting: border distance, ship size and the corridor overlap.
#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/ShipAI.h"

namespace game {

// With no live border the result is the largest float, so a caller sees the point as far from any
// border rather than touching one.
float EnemyAIMovement::GetBorderDistance(eng::Vec2 point) const {
    float best = std::numeric_limits<float>::max();
    bool any = false;
    for (auto& ref : gameBorders) {
        const eng::Collider2D* border = ref.Get();
        if (!border) continue;
        any = true;
        best = std::min(best, eng::Vec2::Distance(point, border->ClosestPoint(point)));
    }
    if (!any) eng::Log::Warning("[EnemyAIMovement] gameBorders no está configurado");
    return best;
}

// The ship's own collider wins, then one on a child, then a size of 1. The longer side of the
// bounds is returned: a 0.6 by 1 hull gives 1.
float EnemyAIMovement::GetShipSize(const ShipAI& attacker) const {
    const eng::Collider2D* collider = attacker.GetComponent<eng::Collider2D>();
    if (!collider) collider = attacker.gameObject().GetComponentInChildren<eng::Collider2D>();
    if (!collider) return 1.0f;
    const eng::Bounds2D bounds = collider->bounds();
    return std::max(bounds.size.x, bounds.size.y);
}

EnemyAIMovement::ObjectList EnemyAIMovement::OverlapCorridor(eng::Vec2 from, eng::Vec2 to,
                                                             float width) const {
    // The box is centred halfway along the segment and turned to lie on it: from (0, 0) to (3, 4)
    // gives centre (1.5, 2), length 5 and about 53 degrees.
    const eng::Vec2 along = to - from;
    const float angle = std::atan2(along.y, along.x) * eng::kRad2Deg;
    ObjectList out;
    for (eng::Collider2D* collider : eng::Physics2D::OverlapBoxAll(
             (from + to) * 0.5f, {along.Magnitude(), width}, angle, obstructionLayers)) {
        // Weapon detection areas are triggers, not hulls in the way.
        if (collider->isTrigger()) continue;
        out.push_back(&collider->gameObject());
    }
    return out;
}

}  // namespace game
