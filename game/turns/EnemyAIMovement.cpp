// Target choice and launch vector of the computer's ships.
#include "game/turns/EnemyAIMovement.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StableSort.h"
#include "engine/core/World.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TargetingMath.h"

namespace game {
namespace {

// A vector in the log's "(x.xx, y.yy)" form, written straight into the line.
struct V {
    // A wrapper of its own type, so the formatter below applies to logged vectors without defining
    // one for eng::Vec2 itself.
    explicit V(eng::Vec2 p) : v(p) {}
    eng::Vec2 v;
};

}  // namespace
}  // namespace game

// Specialises fmt's own template, which has to happen outside the anonymous namespace and before
// the first log call that passes a V; hence the break in namespace game around it.
template <>
struct fmt::formatter<game::V> {
    // Takes no format options: the position is handed back unmoved, so only a plain {} fits a V.
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    template <class Context>
    auto format(const game::V& p, Context& ctx) const {
        return fmt::format_to(ctx.out(), "({:.2f}, {:.2f})", p.v.x, p.v.y);
    }
};

namespace game {

using eng::Log;
using eng::Random;
using eng::Vec2;
using ShipList = EnemyAIMovement::ShipList;
using TargetCandidates = EnemyAIMovement::TargetCandidates;

namespace {

Vec2 PositionOf(const eng::Component& c) {
    return c.transform().position();
}

const std::string& NameOf(const eng::Component& c) {
    return c.gameObject().name();
}

// The side a ship attacks and the side it counts as its own.
Team OwnSide(const ShipAI& ship) {
    // A ship without a ShipUnit counts as Enemy, so it would go for the Ally side.
    const ShipUnit* unit = ship.GetComponent<ShipUnit>();
    return unit ? unit->Team() : Team::Enemy;
}

Team OpposingSide(Team own) {
    if (own == Team::Ally) return Team::Enemy;
    if (own == Team::Enemy) return Team::Ally;
    // None has no opponent. ShipsOf then returns an empty list for it, so a ship without a side
    // finds no targets.
    return Team::None;
}

EnemyAIMovement::ShipList ShipsOf(Team team) {
    EnemyAIMovement::ShipList out;
    if (team == Team::None) return out;
    eng::World::ForEachObjectOfType<ShipUnit>([&](ShipUnit* unit) {
        // Disabled or inactive ships are left out here, which keeps them out of every target list
        // built below.
        if (unit->isActiveAndEnabled() && unit->Team() == team) out.push_back(unit);
    });
    return out;
}

}  // namespace

bool GameArea::Contains(eng::Vec3 p) const {
    // Points exactly on a face count as inside. The default area spans x from -10 to 10, y from -6
    // to 6 and z from -0.5 to 0.5, so the z of 0 that EnsureValidGameAreaMovement passes always
    // fits it.
    const eng::Vec3 half = size * 0.5f;
    return p.x >= center.x - half.x && p.x <= center.x + half.x && p.y >= center.y - half.y &&
           p.y <= center.y + half.y && p.z >= center.z - half.z && p.z <= center.z + half.z;
}

void EnemyAIMovement::SetBeginnerMode(bool enabled, std::optional<GameArea> gameArea) {
    beginnerMode = enabled;
    // Without an area the previous one stays in force, so the mode can be toggled without
    // resetting the field's bounds.
    if (gameArea) validGameArea = *gameArea;
    Log::Info("[EnemyAIMovement] Modo principiante {}", (enabled ? "activado" : "desactivado"));
}

// --------------------------------------------------------------------------- main decision

Vec2 EnemyAIMovement::CalculateMovementVector(ShipAI* enemyShip) {
    if (!enemyShip) {
        Log::Warning("[EnemyAIMovement] EnemyShip es null");
        return {};
    }
    // Beginner moves return before the hazard check and the retry loop; their only correction is
    // the one in EnsureValidGameAreaMovement.
    if (beginnerMode) return lastVector_ = CalculateBeginnerMovement(*enemyShip);
    ShipUnit* unit = enemyShip->GetComponent<ShipUnit>();
    if (!unit) {
        Log::Warning("[EnemyAIMovement] {} no tiene componente ShipUnit", NameOf(*enemyShip));
        return lastVector_ = {};
    }
    // Everything remembered from the previous decision is renewed here, before the first
    // DecideVector: the attacker's motion and the targets ruled out. A target rejected last turn
    // is therefore open again.
    attackerMotion_ = LaunchPredictor::MotionOf(*enemyShip);
    rejected_.clear();
    rejectedVectors_.clear();
    // The choice as it stands, then a check of where it ends: a launch that would carry the ship
    // over a cliff is discarded and the choice is made again without that target.
    while (true) {
        // Each pass either returns, leaves the loop or adds one more target to rejected_, so the
        // loop ends after at most one pass per opponent plus one. With two opponents that both
        // lead over a cliff, the third pass finds no target, makes a random move, and that move is
        // checked in turn.
        ShipUnit* aimedAt = nullptr;
        const Vec2 vector = DecideVector(*enemyShip, *unit, aimedAt);
        if (!avoidHazards || IsLaunchSafe(*enemyShip, vector)) return lastVector_ = vector;
        // A move that aims at nobody has no target to rule out, so choosing again could go on
        // without end; SafestLaunch takes over instead.
        if (!aimedAt || IsRejected(aimedAt)) break;
        Log::Info(
            "[EnemyAIMovement] Lanzamiento de {} hacia {} descartado: acabaría en un precipicio",
            NameOf(*enemyShip), NameOf(*aimedAt));
        rejected_.push_back(aimedAt);
        rejectedVectors_.push_back(vector);
    }
    return lastVector_ = SafestLaunch(*enemyShip);
}

Vec2 EnemyAIMovement::DecideVector(const ShipAI& ship, const ShipUnit& unit, ShipUnit*& aimedAt) {
    // Tries the targets within detection range first and turns to the fallback when there are
    // none. `aimedAt` must match the returned vector, since the caller rejects that ship if the
    // launch proves unsafe.
    aimedAt = nullptr;
    const ShipList targets = FindAllyTargetsInRadius(ship);
    if (!targets.empty()) {
        if (ShipUnit* target = SelectBestTargetWithObstructionCheck(ship, targets)) {
            const AttackMode mode = unit.GetRandomAttackMode();
            const Vec2 from = PositionOf(ship), to = PositionOf(*target);
            Vec2 vector;
            const char* modeName = "Impact";
            if (mode == AttackMode::Lateral) {
                vector = CalculateLateralAttackVector(from, to);
                modeName = "Lateral";
            } else {
                // An attack mode other than Lateral or Impact is logged and then played as Impact,
                // so a new mode still yields a launch.
                if (mode != AttackMode::Impact) {
                    Log::Warning(
                        "[EnemyAIMovement] Modo de ataque no reconocido: {}. Usando Impact.",
                        static_cast<int>(mode));
                }
                vector = CalculateVectorToTarget(from, to);
            }
            Log::Info("[EnemyAIMovement] {} → {} (Modo: {}): {}", NameOf(ship), NameOf(*target),
                      modeName, V(vector));
            aimedAt = target;
            return vector;
        }
    } else {
        Log::Info("[EnemyAIMovement] No se encontraron objetivos para {}", NameOf(ship));
    }
    // CalculateFallbackMovement returns just a vector and reports its target through this mutable
    // member. Clearing it first makes a random move come back with a null target rather than one
    // left over from an earlier decision.
    lastAimedAt_ = nullptr;
    const Vec2 vector = CalculateFallbackMovement(ship);
    aimedAt = lastAimedAt_;
    return vector;
}

// --------------------------------------------------------------------------- building blocks

float EnemyAIMovement::GetBorderWeight(Vec2 point) const {
    return targeting::BorderWeight(GetBorderDistance(point), borderInfluenceDistance,
                                   borderProximityWeight);
}

ShipList EnemyAIMovement::FindAllyTargetsInRadius(const ShipAI& attacker) const {
    // "Ally" in the target methods means the side opposing the attacker, whichever that is, while
    // in FindAllyShipsInPath it means the attacker's own side. Both limits are inclusive: with the
    // defaults, ships from 1 to 8 units away qualify.
    ShipList out;
    const Vec2 from = PositionOf(attacker);
    for (ShipUnit* ship : ShipsOf(OpposingSide(OwnSide(attacker)))) {
        const float d = Vec2::Distance(from, PositionOf(*ship));
        if (d >= minimumTargetDistance && d <= detectionRadius && !IsRejected(ship))
            out.push_back(ship);
    }
    return out;
}

ShipList EnemyAIMovement::FindAllAllyTargets(const ShipAI& attacker) const {
    ShipList out;
    const Vec2 from = PositionOf(attacker);
    for (ShipUnit* ship : ShipsOf(OpposingSide(OwnSide(attacker)))) {
        // Same filter as FindAllyTargetsInRadius but without the outer limit. Ships nearer than
        // minimumTargetDistance and rejected ones stay out here too, so the fallback cannot bring
        // back a discarded target.
        if (Vec2::Distance(from, PositionOf(*ship)) >= minimumTargetDistance && !IsRejected(ship))
            out.push_back(ship);
    }
    return out;
}

ShipList EnemyAIMovement::FindAllyShipsInPath(const ShipAI& attacker, Vec2 from, Vec2 to,
                                              float pathWidth) const {
    ShipList out;
    const Team own = OwnSide(attacker);
    // The corridor yields one entry per collider, so a ship with several colliders can appear more
    // than once, and the attacker itself can appear as well. Callers have to allow for both.
    for (eng::GameObject* object : OverlapCorridor(from, to, pathWidth)) {
        ShipUnit* unit = object->GetComponent<ShipUnit>();
        if (unit && unit->Team() == own) out.push_back(unit);
    }
    return out;
}

bool EnemyAIMovement::IsTargetObstructed(const ShipAI& attacker, const ShipUnit& target) const {
    const Vec2 from = PositionOf(attacker), to = PositionOf(target);
    // The corridor grows with the attacker: a ship of size 0.8 checks a strip 1.2 wide at the
    // default factor of 1.5.
    const float width = GetShipSize(attacker) * obstructionDetectionWidth;
    const ShipUnit* self = attacker.GetComponent<ShipUnit>();
    for (ShipUnit* ship : FindAllyShipsInPath(attacker, from, to, width)) {
        // The corridor starts at the attacker's own position, so without this skip a ship would
        // block its own shot.
        if (ship == self) continue;
        Log::Info("[EnemyAIMovement] Barco aliado {} detectado obstruyendo línea hacia {}",
                  NameOf(*ship), NameOf(target));
        return true;
    }
    return false;
}

float EnemyAIMovement::CalculateAlignmentScore(const ShipAI& attacker,
                                               const ShipUnit& target) const {
    const Vec2 from = PositionOf(attacker), to = PositionOf(target);
    const float width = GetShipSize(attacker) * obstructionDetectionWidth;
    // Kept across turns and scenes: filled for every candidate of every decision.
    static std::vector<Vec2> points;
    // The buffer is shared by every instance and must be emptied first, or ships from the previous
    // candidate's corridor would count towards this one's score. Calls must not overlap for the
    // same reason.
    points.clear();
    for (ShipUnit* ship : FindAllyShipsInPath(attacker, from, to, width)) {
        points.push_back(PositionOf(*ship));
    }
    return targeting::AlignmentScore(points, from, to);
}

Vec2 EnemyAIMovement::CalculateVectorToTarget(Vec2 from, Vec2 to) const {
    const Vec2 direction = (to - from).Normalized();
    // The scatter turns the aim by up to angleVariation degrees to either side, 15 by default, and
    // leaves the length alone. The length comes from the distance to the target, not from the
    // scattered direction.
    return direction.Rotated(Random::Range(-angleVariation, angleVariation)) *
           AimedDragLength(Vec2::Distance(from, to));
}

Vec2 EnemyAIMovement::CalculateLateralAttackVector(Vec2 from, Vec2 to) const {
    const Vec2 toTarget = (to - from).Normalized();
    // The sideways component is taken relative to the world origin, so the approach depends on
    // where the attacker stands on the field as well as on the target.
    const Vec2 toOrigin = (Vec2{} - from).Normalized();
    // The blend factor is a random share of the angle: a draw of 9 out of 45 gives 0.2. Dividing
    // by the same angle spreads t evenly over 0 to 1 for any positive setting, while zero or less
    // fixes it at 0 and avoids a division by zero.
    const float t =
        lateralAttackAngle > 0
            ? std::clamp(Random::Range(0.0f, lateralAttackAngle) / lateralAttackAngle, 0.0f, 1.0f)
            : 0.0f;
    const Vec2 direction = targeting::LateralDirection(toTarget, toOrigin, t);
    return direction.Rotated(Random::Range(-angleVariation, angleVariation)) *
           AimedDragLength(Vec2::Distance(from, to));
}

// --------------------------------------------------------------------------- target choice

ShipUnit* EnemyAIMovement::SelectBestTargetWithObstructionCheck(const ShipAI& attacker,
                                                                const ShipList& targets) const {
    // Works in two rounds. The first accepts only unobstructed ships within actionRadius; if all
    // of those are blocked, the second ranks every target by alignment and accepts blocked ones
    // too.
    const Vec2 from = PositionOf(attacker);
    ShipList close, rest;
    for (ShipUnit* t : targets) {
        (Vec2::Distance(from, PositionOf(*t)) <= actionRadius ? close : rest).push_back(t);
    }
    if (!close.empty()) {
        if (ShipUnit* pick = SelectTargetWithLineOfSight(attacker, close, true)) {
            Log::Info(
                "[EnemyAIMovement] Objetivo en radio de acción sin obstrucción seleccionado: {}",
                NameOf(*pick));
            return pick;
        }
    }
    // Close ships go first on purpose: the later sort is stable, so among equal alignment scores
    // they keep their lead over the farther ones.
    ShipList all = close;
    all.insert(all.end(), rest.begin(), rest.end());
    if (ShipUnit* pick = SelectTargetWithLineOfSight(attacker, all, false)) {
        Log::Info("[EnemyAIMovement] Objetivo con mejor alineación seleccionado: {}",
                  NameOf(*pick));
        return pick;
    }
    return SelectBestTarget(attacker, targets);
}

ShipUnit* EnemyAIMovement::SelectTargetWithLineOfSight(const ShipAI& attacker,
                                                       const ShipList& targets,
                                                       bool prioritizeUnobstructed) const {
    // With prioritizeUnobstructed set, null means that every target is blocked and the caller
    // should try something else. Without it, a non-empty list always gives a ship.
    if (targets.empty()) return nullptr;
    // A lone target needs no scoring: it is refused only when a clear path is demanded and a ship
    // of the attacker's side is in the way.
    if (targets.size() == 1) {
        if (prioritizeUnobstructed && IsTargetObstructed(attacker, *targets[0])) return nullptr;
        return targets[0];
    }
    TargetCandidates candidates;
    for (ShipUnit* t : targets) {
        TargetCandidate c;
        c.target = t;
        c.isObstructed = IsTargetObstructed(attacker, *t);
        c.alignmentScore = CalculateAlignmentScore(attacker, *t);
        c.borderWeight = GetBorderWeight(PositionOf(*t));
        Log::Info("[EnemyAIMovement] {} - Obstruido: {}, Alineación: {:.2f}, Peso borde: {:.2f}",
                  NameOf(*t), c.isObstructed ? "True" : "False", c.alignmentScore, c.borderWeight);
        candidates.push_back(c);
    }
    if (prioritizeUnobstructed) {
        // Among clear targets alignment no longer matters and the border weight decides the draw.
        // In the other mode obstruction is only logged, and the choice rests on alignmentScore.
        std::erase_if(candidates, [](const TargetCandidate& c) { return c.isObstructed; });
        if (candidates.empty()) return nullptr;
        return SelectBestCandidateByWeight(candidates);
    }
    return SelectBestCandidateByAlignment(std::move(candidates));
}

ShipUnit* EnemyAIMovement::SelectBestCandidateByWeight(const TargetCandidates& candidates) const {
    if (candidates.empty()) return nullptr;
    static std::vector<float> weights;  // kept, as above
    // Weights must line up with candidates index by index, because the picked index is used on
    // both; leftovers from an earlier call would shift it.
    weights.clear();
    float sum = 0;
    for (auto& c : candidates) {
        weights.push_back(c.borderWeight);
        sum += c.borderWeight;
    }
    // The roll covers the whole sum: weights 1, 1 and 2 give a roll between 0 and 4. It is a draw
    // and not a maximum, so the ship with the largest weight is not certain to be chosen.
    const int index = targeting::WeightedPick(weights, Random::Range(0.0f, sum));
    return candidates[static_cast<size_t>(index)].target;
}

ShipUnit* EnemyAIMovement::SelectBestCandidateByAlignment(TargetCandidates candidates) const {
    if (candidates.empty()) return nullptr;
    // Sorted in place, which is why the list is taken by value. Higher scores come first, and ties
    // keep the order in which the targets arrived.
    eng::StableSort(candidates.begin(), candidates.end(),
                    [](const TargetCandidate& a, const TargetCandidate& b) {
                        return a.alignmentScore > b.alignmentScore;
                    });
    // Picks at random among the best three to keep the choice from being predictable: five
    // candidates give index 0, 1 or 2, two give 0 or 1. The lookup relies on the integer Range
    // leaving out its upper bound.
    const int top = std::min(3, static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(Random::Range(0, top))].target;
}

ShipUnit* EnemyAIMovement::SelectBestTarget(const ShipAI& attacker, const ShipList& targets) const {
    if (targets.empty()) return nullptr;
    const Vec2 from = PositionOf(attacker);
    // Ships within actionRadius are drawn by border weight; only when there are none does plain
    // distance decide. Obstruction plays no part in either case.
    ShipList inAction;
    for (ShipUnit* t : targets) {
        if (Vec2::Distance(from, PositionOf(*t)) <= actionRadius) inAction.push_back(t);
    }
    if (!inAction.empty()) {
        ShipUnit* pick = SelectTargetByBorderProximity(inAction);
        if (pick) {
            Log::Info("[EnemyAIMovement] Objetivo con peso por proximidad a borde seleccionado: {}",
                      NameOf(*pick));
        }
        return pick;
    }
    ShipUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ShipUnit* t : targets) {
        const float d = Vec2::Distance(from, PositionOf(*t));
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    if (nearest)
        Log::Info("[EnemyAIMovement] Objetivo más cercano seleccionado: {}", NameOf(*nearest));
    return nearest;
}

ShipUnit* EnemyAIMovement::SelectTargetByBorderProximity(const ShipList& targets) const {
    TargetCandidates candidates;
    for (ShipUnit* t : targets) {
        const Vec2 p = PositionOf(*t);
        TargetCandidate c;
        c.target = t;
        c.borderWeight = GetBorderWeight(p);
        Log::Info("[EnemyAIMovement] {} - Distancia a borde: {:.2f}, Peso: {:.2f}", NameOf(*t),
                  GetBorderDistance(p), c.borderWeight);
        candidates.push_back(c);
    }
    return SelectBestCandidateByWeight(candidates);
}

// --------------------------------------------------------------------------- fallback

Vec2 EnemyAIMovement::CalculateFallbackMovement(const ShipAI& attacker) const {
    // The targets here have no upper distance limit, so ships beyond detectionRadius become
    // eligible. Each aimed exit sets lastAimedAt_ before returning, which DecideVector needs to
    // reject the ship later.
    const ShipList all = FindAllAllyTargets(attacker);
    Log::Info("[EnemyAIMovement] Encontrados {} aliados para movimiento de respaldo", all.size());
    const Vec2 from = PositionOf(attacker);
    if (ShipUnit* target = SelectBestTargetWithObstructionCheckForFallback(attacker, all)) {
        lastAimedAt_ = target;
        const Vec2 vector = CalculateVectorToTarget(from, PositionOf(*target));
        Log::Info("[EnemyAIMovement] {} usando movimiento de respaldo inteligente hacia {}: {}",
                  NameOf(attacker), NameOf(*target), V(vector));
        return vector;
    }
    ShipUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ShipUnit* t : all) {
        const float d = Vec2::Distance(from, PositionOf(*t));
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    if (nearest) {
        Log::Info(
            "[EnemyAIMovement] Aliado más cercano encontrado: {} a distancia "
            "{:.2f}",
            NameOf(*nearest), best);
        lastAimedAt_ = nearest;
        const Vec2 vector = CalculateVectorToTarget(from, PositionOf(*nearest));
        Log::Info(
            "[EnemyAIMovement] {} usando movimiento de respaldo básico hacia {}: "
            "{}",
            NameOf(attacker), NameOf(*nearest), V(vector));
        return vector;
    }
    // Opposing ships that are all too close to aim at are no fault of the scene.
    if (ShipsOf(OpposingSide(OwnSide(attacker))).empty()) {
        Log::Warning("[EnemyAIMovement] No se encontraron barcos aliados en la escena");
    } else {
        Log::Info("[EnemyAIMovement] Todos los barcos aliados están demasiado cerca");
    }
    // Last resort: any direction at half of movementForceMultiplier, 0.5 with the default.
    // lastAimedAt_ stays null, so if this move is unsafe the caller goes straight to SafestLaunch.
    const Vec2 vector = Random::onUnitCircle() * (movementForceMultiplier * 0.5f);
    Log::Info("[EnemyAIMovement] {} usando movimiento aleatorio final: {}", NameOf(attacker),
              V(vector));
    return vector;
}

ShipUnit* EnemyAIMovement::SelectBestTargetWithObstructionCheckForFallback(
    const ShipAI& attacker, const ShipList& targets) const {
    if (targets.empty()) return nullptr;
    const Vec2 from = PositionOf(attacker);
    ShipList near;
    for (ShipUnit* t : targets) {
        // Only the outer limit is tested, as FindAllAllyTargets has already dropped ships that are
        // too close.
        if (Vec2::Distance(from, PositionOf(*t)) <= detectionRadius) near.push_back(t);
    }
    if (!near.empty()) {
        // When ships are near but all blocked, control drops to the distance and border ranking
        // below, which looks at every target again and not just the near ones. The alignment
        // ranking runs only when nobody is near.
        if (ShipUnit* pick = SelectTargetWithLineOfSight(attacker, near, true)) {
            Log::Info(
                "[EnemyAIMovement] Fallback: Objetivo cercano sin obstrucción seleccionado: {}",
                NameOf(*pick));
            return pick;
        }
    } else if (ShipUnit* pick = SelectTargetWithLineOfSight(attacker, targets, false)) {
        Log::Info(
            "[EnemyAIMovement] Fallback: Mejor objetivo general (con alineación) seleccionado: {}",
            NameOf(*pick));
        return pick;
    }
    ShipUnit* pick = SelectBestTargetByDistanceAndBorder(targets, from);
    if (pick) {
        Log::Info("[EnemyAIMovement] Fallback: Objetivo por proximidad a borde seleccionado: {}",
                  NameOf(*pick));
    }
    return pick;
}

ShipUnit* EnemyAIMovement::SelectBestTargetByDistanceAndBorder(const ShipList& targets,
                                                               Vec2 attackerPosition) const {
    if (targets.empty()) return nullptr;
    if (targets.size() == 1) return targets[0];
    std::vector<FallbackCandidate, eng::pool::Allocator<FallbackCandidate>> candidates;
    for (ShipUnit* t : targets) {
        FallbackCandidate c;
        c.target = t;
        c.distance = Vec2::Distance(attackerPosition, PositionOf(*t));
        c.borderWeight = GetBorderWeight(PositionOf(*t));
        c.combinedScore = targeting::FallbackScore(c.distance, c.borderWeight);
        Log::Info(
            "[EnemyAIMovement] Fallback candidate {} - Distancia: {:.2f}, Peso "
            "borde: {:.2f}, Puntuación: {:.2f}",
            NameOf(*t), c.distance, c.borderWeight, c.combinedScore);
        candidates.push_back(c);
    }
    // As in the alignment choice, the best scores come first and one of a short list is drawn at
    // random. The list's length depends on the number of candidates, and it has to be at least 1
    // for the index to be valid.
    eng::StableSort(candidates.begin(), candidates.end(),
                    [](const FallbackCandidate& a, const FallbackCandidate& b) {
                        return a.combinedScore > b.combinedScore;
                    });
    const int k = targeting::FallbackShortlistSize(static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(Random::Range(0, k))].target;
}

// --------------------------------------------------------------------------- beginner

Vec2 EnemyAIMovement::CalculateBeginnerMovement(const ShipAI& ship) const {
    const Vec2 position = PositionOf(ship);
    Vec2 vector;
    // With the default chance of 0.8, about four moves in five are peaceful ones that ignore the
    // opponents; the rest steer away from them.
    if (Random::value() < beginnerPacifismChance) {
        // The peaceful move heads back towards the line y = 0: down from above it, up from on or
        // below it. The angle is measured from the vertical, so 0 gives (0, -1) and 30 degrees
        // about (0.5, -0.87) on the way down.
        if (position.y > 0) {
            const float a =
                Random::Range(-beginnerDownwardAngle, beginnerDownwardAngle) * eng::kDeg2Rad;
            vector = Vec2{std::sin(a), -std::cos(a)};
        } else {
            const float a =
                Random::Range(-beginnerUpwardAngle, beginnerUpwardAngle) * eng::kDeg2Rad;
            vector = Vec2{std::sin(a), std::cos(a)};
        }
        // Sine and cosine give a vector of length 1, so the drag is 0.6 of the multiplier here and
        // 0.4 in the cautious branch.
        vector = vector * (movementForceMultiplier * 0.6f);
        Log::Info("[EnemyAIMovement] Movimiento pacífico principiante: {}", V(vector));
    } else {
        vector = FindSafeDirection(ship) * (movementForceMultiplier * 0.4f);
        Log::Info("[EnemyAIMovement] Movimiento conservador principiante: {}", V(vector));
    }
    return EnsureValidGameAreaMovement(position, vector);
}

Vec2 EnemyAIMovement::FindSafeDirection(const ShipAI& ship) const {
    const Vec2 position = PositionOf(ship);
    const ShipList threats = FindAllyTargetsInRadius(ship);
    // With no threat in range the ship heads for the world origin. Returning here also protects
    // the average below from dividing by zero.
    if (threats.empty()) return (Vec2{} - position).Normalized();
    Vec2 mean;
    for (ShipUnit* t : threats) mean += PositionOf(*t);
    mean = mean / static_cast<float>(threats.size());
    // Moves away from the threats' average position: from (2, 0) with threats at (4, 0) and (6, 0)
    // the average is (5, 0) and the direction (-1, 0), before a turn of up to 45 degrees either
    // way.
    return (position - mean).Normalized().Rotated(Random::Range(-45.0f, 45.0f));
}

Vec2 EnemyAIMovement::EnsureValidGameAreaMovement(Vec2 position, Vec2 movement) const {
    // Adds the drag vector to the position as if it were a displacement in world units; the launch
    // predictor is not consulted.
    const eng::Vec3 end{position.x + movement.x, position.y + movement.y, 0};
    if (validGameArea.Contains(end)) return movement;
    // A move that would end outside is replaced by one half as long towards the area's centre. In
    // the default area, (0.6, 0) from (9.8, 0) would end at x = 10.4, past the limit of 10, and
    // becomes (-0.3, 0).
    const Vec2 corrected =
        (Vec2(validGameArea.center) - position).Normalized() * (movement.Magnitude() * 0.5f);
    Log::Info("[EnemyAIMovement] Movimiento corregido para mantenerse en área válida: {}",
              V(corrected));
    return corrected;
}

}  // namespace game
