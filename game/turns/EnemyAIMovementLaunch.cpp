// How hard the computer drags, and whether a launch keeps its ship off the cliffs.
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

using eng::Vec2;

float EnemyAIMovement::LaunchFactor() const {
    const TurnManager* turns = TurnManager::Instance();
    return turns && turns->launchForceMultiplier > 0 ? turns->launchForceMultiplier : 10.0f;
}

float EnemyAIMovement::LaunchCap() const {
    const TurnManager* turns = TurnManager::Instance();
    return turns ? turns->maxLaunchImpulse : 50.0f;
}

float EnemyAIMovement::AimedDragLength(float distance) const {
    if (!distancePower) return movementForceMultiplier;
    // A damped body launched at speed v coasts v / damping: to coast past the target by the
    // overshoot it needs v = damping * (distance + overshoot), an impulse of mass times that.
    const float factor = LaunchFactor();
    const float speed = attackerMotion_.linearDamping * (std::max(0.0f, distance) + aimOvershoot);
    float impulse = attackerMotion_.mass * speed;
    impulse *= 1.0f + eng::Random::Range(-powerJitter, powerJitter);
    const float cap = LaunchCap();
    if (cap > 0) impulse = std::clamp(impulse, minAimedPower * cap, maxAimedPower * cap);
    return std::min(impulse / factor, movementForceMultiplier);
}

const PredictedPath& EnemyAIMovement::PredictLaunch(const ShipAI& ship, Vec2 dragVector) const {
    Vec2 impulse = dragVector * LaunchFactor();
    const float cap = LaunchCap();
    if (cap > 0 && impulse.Magnitude() > cap) impulse = impulse.Normalized() * cap;
    predictor_.SetField(gameBorders);
    predictor_.Predict(ship.transform().position(), impulse, LaunchPredictor::MotionOf(ship),
                       predicted_);
    return predicted_;
}

bool EnemyAIMovement::IsLaunchSafe(const ShipAI& ship, Vec2 dragVector) const {
    return !PredictLaunch(ship, dragVector).crossesHazard;
}

bool EnemyAIMovement::IsRejected(const ShipUnit* target) const {
    return std::find(rejected_.begin(), rejected_.end(), target) != rejected_.end();
}

Vec2 EnemyAIMovement::SafestLaunch(const ShipAI& ship) const {
    // Softer versions of the discarded launches first, then gentle launches all around; of the
    // safe ones, the one that ends nearest an opponent.
    std::vector<Vec2, eng::pool::Allocator<Vec2>> tries;
    for (const Vec2& v : rejectedVectors_) {
        for (float scale : {0.75f, 0.55f, 0.4f}) tries.push_back(v * scale);
    }
    const float gentle =
        std::min(movementForceMultiplier, minAimedPower * LaunchCap() / LaunchFactor());
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 22.5f;
        for (float scale : {1.0f, 0.6f})
            tries.push_back(Vec2{1, 0}.Rotated(angle) * gentle * scale);
    }
    std::vector<Vec2, eng::pool::Allocator<Vec2>> opponents;
    const ShipUnit* own = ship.GetComponent<ShipUnit>();
    eng::World::ForEachObjectOfType<ShipUnit>([&](ShipUnit* unit) {
        if (unit->isActiveAndEnabled() && own && unit->Team() != own->Team())
            opponents.emplace_back(unit->transform().position());
    });
    Vec2 best;
    float bestDistance = std::numeric_limits<float>::max();
    bool found = false;
    for (const Vec2& v : tries) {
        const PredictedPath& path = PredictLaunch(ship, v);
        if (path.crossesHazard) continue;
        float nearest = 0;
        if (!opponents.empty()) {
            nearest = std::numeric_limits<float>::max();
            for (const Vec2& o : opponents)
                nearest = std::min(nearest, Vec2::Distance(o, path.rest));
        }
        if (!found || nearest < bestDistance) {
            found = true;
            best = v;
            bestDistance = nearest;
        }
    }
    if (!found) {
        // Nowhere is safe (a ship already on the edge): the smallest launch the turn allows.
        eng::Log::Info("[EnemyAIMovement] Ningún lanzamiento seguro para {}",
                       ship.gameObject().name());
        return rejectedVectors_.empty() ? Vec2{} : rejectedVectors_.front().Normalized() * 0.3f;
    }
    eng::Log::Info("[EnemyAIMovement] {} usando lanzamiento seguro: ({:.2f}, {:.2f})",
                   ship.gameObject().name(), best.x, best.y);
    return best;
}

}  // namespace game
