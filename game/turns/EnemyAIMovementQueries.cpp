// The physics questions of the targeting: border distance, ship size and the corridor overlap.
#include <limits>

#include "engine/core/Log.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/ShipAI.h"

namespace game {

float EnemyAIMovement::GetBorderDistance(eng::Vec2) const {
    eng::Log::Warning("[EnemyAIMovement] gameBorders no está configurado");
    return std::numeric_limits<float>::max();
}

float EnemyAIMovement::GetShipSize(const ShipAI&) const {
    return 1.0f;
}

std::vector<eng::GameObject*> EnemyAIMovement::OverlapCorridor(eng::Vec2, eng::Vec2, float) const {
    return {};
}

}  // namespace game
