#pragma once
// The computer's choice of launch vector for the ship whose turn it is: which opposing ship to go
// for, head-on or at an angle, with some scatter. Prefers close targets with a clear path, weighs
// ships near the field's borders more (they are easier to push out), falls back to ever simpler
// rules, and in the player's very first match plays a beginner that avoids attacking.
//
// Targets are the ships of the side opposite to the attacker, so the same rules can drive either
// side (the computer plays the player's side in autoplay runs).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "game/turns/LaunchPredictor.h"

namespace eng {
class Collider2D;
}

namespace game {

class ShipAI;
class ShipUnit;

// An axis-aligned box by centre and size.
struct GameArea {
    eng::Vec3 center{0, 0, 0};
    eng::Vec3 size{20, 12, 1};
    bool Contains(eng::Vec3 point) const;
};

struct TargetCandidate {
    ShipUnit* target = nullptr;
    bool isObstructed = false;
    float alignmentScore = 0;
    float borderWeight = 1;
};

struct FallbackCandidate {
    ShipUnit* target = nullptr;
    float combinedScore = 0;
    float distance = 0;
    float borderWeight = 1;
};

class EnemyAIMovement : public eng::Component {
  public:
    // The lists of one decision live in recycled memory: a decision is made every turn.
    using ShipList = std::vector<ShipUnit*, eng::pool::Allocator<ShipUnit*>>;
    using TargetCandidates = std::vector<TargetCandidate, eng::pool::Allocator<TargetCandidate>>;

    // --- authored settings --------------------------------------------------------------
    float detectionRadius = 8.0f;
    float actionRadius = 5.0f;
    float movementForceMultiplier = 1.0f;
    float angleVariation = 15.0f;  // degrees
    float minimumTargetDistance = 1.0f;
    float obstructionDetectionWidth = 1.5f;  // corridor width per attacker size
    uint32_t obstructionLayers = eng::LayerMask::kAll;
    float lateralAttackAngle = 45.0f;
    std::vector<eng::Ref<eng::Collider2D>> gameBorders;
    float borderProximityWeight = 2.0f;
    float borderInfluenceDistance = 3.0f;
    bool beginnerMode = false;
    float beginnerDownwardAngle = 30.0f;
    float beginnerUpwardAngle = 30.0f;
    float beginnerPacifismChance = 0.8f;
    GameArea validGameArea{};
    // --- after the choice ---------------------------------------------------------------
    // Discard a launch whose predicted path runs over a cliff edge and take the next best
    // target instead (beginner moves are left as they are).
    bool avoidHazards = true;
    // Aimed launches drag as far as the target's distance needs, as a person's would: enough to
    // coast `aimOvershoot` past it, give or take `powerJitter`, between the two powers (fractions
    // of the largest launch), and never longer than movementForceMultiplier.
    bool distancePower = true;
    float aimOvershoot = 2.5f;
    float powerJitter = 0.12f;
    float minAimedPower = 0.25f;
    float maxAimedPower = 0.85f;

    // The launch (drag) vector for this ship; zero when it cannot decide.
    eng::Vec2 CalculateMovementVector(ShipAI* enemyShip);
    void SetBeginnerMode(bool enabled, std::optional<GameArea> gameArea = std::nullopt);

    // --- building blocks ----------------------------------------------------------------
    float GetBorderDistance(eng::Vec2 point) const;
    float GetBorderWeight(eng::Vec2 point) const;
    float GetShipSize(const ShipAI& attacker) const;
    // Ships of the attacker's own side (itself included) in the corridor towards the target.
    ShipList FindAllyShipsInPath(const ShipAI& attacker, eng::Vec2 from, eng::Vec2 to,
                                 float pathWidth) const;
    bool IsTargetObstructed(const ShipAI& attacker, const ShipUnit& target) const;
    float CalculateAlignmentScore(const ShipAI& attacker, const ShipUnit& target) const;
    eng::Vec2 CalculateVectorToTarget(eng::Vec2 from, eng::Vec2 to) const;
    eng::Vec2 CalculateLateralAttackVector(eng::Vec2 from, eng::Vec2 to) const;
    // Opposing ships between minimumTargetDistance and detectionRadius.
    ShipList FindAllyTargetsInRadius(const ShipAI& attacker) const;
    ShipList FindAllAllyTargets(const ShipAI& attacker) const;
    ShipUnit* SelectBestTargetWithObstructionCheck(const ShipAI& attacker,
                                                   const ShipList& targets) const;
    ShipUnit* SelectTargetWithLineOfSight(const ShipAI& attacker, const ShipList& targets,
                                          bool prioritizeUnobstructed) const;
    ShipUnit* SelectBestCandidateByWeight(const TargetCandidates& candidates) const;
    ShipUnit* SelectBestCandidateByAlignment(TargetCandidates candidates) const;
    ShipUnit* SelectBestTarget(const ShipAI& attacker, const ShipList& targets) const;
    ShipUnit* SelectTargetByBorderProximity(const ShipList& targets) const;
    ShipUnit* SelectBestTargetWithObstructionCheckForFallback(const ShipAI& attacker,
                                                              const ShipList& targets) const;
    ShipUnit* SelectBestTargetByDistanceAndBorder(const ShipList& targets,
                                                  eng::Vec2 attackerPosition) const;
    eng::Vec2 CalculateFallbackMovement(const ShipAI& attacker) const;
    eng::Vec2 CalculateBeginnerMovement(const ShipAI& ship) const;
    eng::Vec2 FindSafeDirection(const ShipAI& ship) const;
    eng::Vec2 EnsureValidGameAreaMovement(eng::Vec2 position, eng::Vec2 movement) const;

    // --- launch checks ------------------------------------------------------------------
    // The length of an aimed drag towards a target this far away (see distancePower).
    float AimedDragLength(float distance) const;
    // The ship's path for this drag vector, through the turn system's launch factor and cap
    // (valid until the next call: its storage is reused).
    const PredictedPath& PredictLaunch(const ShipAI& ship, eng::Vec2 dragVector) const;
    bool IsLaunchSafe(const ShipAI& ship, eng::Vec2 dragVector) const;

    // The vector the last CalculateMovementVector returned.
    eng::Vec2 LastCalculatedVector() const { return lastVector_; }

  private:
    // The Part's choice (main decision and fallbacks) over the targets not rejected yet;
    // `aimedAt` is the ship it aims at, null for a move that aims at nobody.
    eng::Vec2 DecideVector(const ShipAI& ship, const ShipUnit& unit, ShipUnit*& aimedAt);
    // When every aimed launch was rejected: the gentlest safe try, ending nearest an opponent.
    eng::Vec2 SafestLaunch(const ShipAI& ship) const;
    bool IsRejected(const ShipUnit* target) const;
    float LaunchFactor() const;
    float LaunchCap() const;

    // Objects of the colliders on obstructionLayers overlapping the corridor from `from` to `to`
    // (one entry per collider).
    using ObjectList = std::vector<eng::GameObject*, eng::pool::Allocator<eng::GameObject*>>;
    ObjectList OverlapCorridor(eng::Vec2 from, eng::Vec2 to, float width) const;

    eng::Vec2 lastVector_{};
    std::vector<const ShipUnit*> rejected_;  // targets whose launch was discarded this turn
    std::vector<eng::Vec2> rejectedVectors_;
    ShipMotion attackerMotion_;
    mutable ShipUnit* lastAimedAt_ = nullptr;
    mutable LaunchPredictor predictor_;
    mutable PredictedPath predicted_;
};

}  // namespace game
