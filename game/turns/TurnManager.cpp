// Turn sequencing: lists in spawn order, side alternation, turn start and end, deaths, time-out
// and the settle wait after each launch.
#include "game/turns/TurnManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/ShipAI.h"

namespace game {

using eng::Log;

namespace {

// Sort key for a ship with no registered position, so it plays after registered ships whose order
// is below 999. GetUnitSpawnOrder reports -1 for the same ship.
constexpr int kUnregisteredOrder = 999;

const char* SideName(bool ally) {
    return ally ? "Aliado" : "Enemigo";
}

// Goes by team alone, so in two-player mode an enemy ship still gives false and callers test
// twoPlayerMode_ separately. Null gives false.
bool IsPlayerShip(const ShipUnit* ship) {
    return ship && ship->Team() == Team::Ally;
}

}  // namespace

TurnManager* TurnManager::Instance() {
    return eng::Singleton<TurnManager>::Instance();
}

void TurnManager::Awake() {
    // A duplicate that fails to claim the singleton skips the camera and drag line setup; Start
    // checks Instance() again before it subscribes to the match.
    if (!eng::Singleton<TurnManager>::Claim(this)) return;
    FindCamera();
    SetupDragLine();
}

void TurnManager::Start() {
    if (Instance() != this) return;  // a duplicate on its way out
    if (InGameManager* match = InGameManager::Instance()) {
        match_ = match;
        stateToken_ = match->OnStateChanged.Add(
            [this](InGameManager::GameState state) { OnMatchStateChanged(state); });
    }
    if (eng::PreferencesStore::Get().GetInt("totalPlays", 0) == 0) {
        // The player's first match ever has no turn clock and no time-out.
        firstMatchEver_ = true;
        if (auto* clock = Clock.Get()) clock->SetActive(false);
        // Zero fails the turnTimeLimit > 0 test in StartNextTurn, so neither the countdown nor the
        // TurnTimeout routine is started.
        turnTimeLimit = 0;
    }
}

void TurnManager::OnDestroy() {
    // match_ stays empty in a duplicate, or when there was no match at Start, and then there is no
    // subscription to remove.
    if (InGameManager* match = match_.Get()) match->OnStateChanged.Remove(stateToken_);
    match_.Reset();
    eng::Singleton<TurnManager>::Release(this);
}

void TurnManager::OnMatchStateChanged(InGameManager::GameState state) {
    // A return to RoundPlaying begins a new sequence with both indices at 0; the turn that was cut
    // off by another state is not resumed.
    if (state == InGameManager::GameState::RoundPlaying) {
        StartTurnSystem();
    } else {
        StopTurnSystem();
    }
}

// --------------------------------------------------------------------------- registration

void TurnManager::RegisterUnitWithSpawnOrder(ShipUnit* unit, int spawnOrder) {
    if (!unit) return;
    // Registering a unit again replaces its position. The key is a raw pointer, so the entry has
    // to go before the unit's address can be reused.
    unitToSpawnOrder_[unit] = spawnOrder;
    Log::Info("[TurnManager] Unidad {} registrada con posición de spawn: {}",
              unit->gameObject().name(), spawnOrder);
}

void TurnManager::UnregisterUnitSpawnOrder(ShipUnit* unit) {
    if (!unit) return;
    if (unitToSpawnOrder_.erase(unit) > 0) {
        Log::Info("[TurnManager] Unidad {} desregistrada del orden de spawn",
                  unit->gameObject().name());
    }
}

int TurnManager::GetUnitSpawnOrder(ShipUnit* unit) const {
    if (!unit) return -1;
    auto it = unitToSpawnOrder_.find(unit);
    return it == unitToSpawnOrder_.end() ? -1 : it->second;
}

ShipUnit* TurnManager::CurrentActiveShip() const {
    return currentActiveShip_.Get();
}

std::vector<ShipUnit*> TurnManager::AllyUnits() const {
    std::vector<ShipUnit*> out;
    for (auto& unit : allyUnits_) out.push_back(unit.Get());
    return out;
}

std::vector<ShipUnit*> TurnManager::EnemyUnits() const {
    std::vector<ShipUnit*> out;
    for (auto& unit : enemyUnits_) out.push_back(unit.Get());
    return out;
}

// --------------------------------------------------------------------------- start and stop

void TurnManager::StartTurnSystem() {
    // A restart during a running sequence clears the old turn first, so its routines cannot end a
    // turn of the new one.
    if (turnSystemActive_) StopTurnSystem();
    RefreshUnitListsOrderedBySpawn();
    // Returns before lastRoundStartedWithAlly_ is written, so a start without units does not use
    // up a side's opening.
    if (allyUnits_.empty() && enemyUnits_.empty()) {
        Log::Warning("[TurnManager] No hay unidades para iniciar el sistema de turnos");
        return;
    }
    currentAllyIndex_ = 0;
    currentEnemyIndex_ = 0;

    // Empty until the first start that finds units, and kept by StopTurnSystem, so the opening
    // side flips from round to round: ally in round 1 gives enemy in round 2 and ally in round 3.
    if (lastRoundStartedWithAlly_.has_value()) {
        isAllyTurn_ = !*lastRoundStartedWithAlly_;
        const int round = InGameManager::Instance() ? InGameManager::Instance()->currentRound() : 0;
        Log::Info("[TurnManager] Ronda {} - Empieza: {} (alternando)", round,
                  SideName(isAllyTurn_));
    } else {
        if (!useRandomFirstPlayer) {
            isAllyTurn_ = true;
        } else if (firstMatchEver_) {
            // With useRandomFirstPlayer on, the player's first match ever is not left to the draw:
            // the enemy opens.
            isAllyTurn_ = false;
        } else {
            isAllyTurn_ = eng::Random::Range(0, 2) == 0;
        }
        Log::Info("[TurnManager] Primera ronda - Empieza: {} (aleatorio)", SideName(isAllyTurn_));
    }
    lastRoundStartedWithAlly_ = isAllyTurn_;

    turnSystemActive_ = true;
    StartNextTurn();
}

void TurnManager::StopTurnSystem() {
    // With this flag down StartNextTurn returns at once, so an EndCurrentTurn still on the call
    // stack, for instance when an OnTurnEnded listener stops the system, cannot open another turn.
    turnSystemActive_ = false;
    waitingForInput_ = false;
    isReplayingAction_ = false;
    isTurnTimerActive_ = false;
    ShipAI::currentAttacker.Reset();
    if (currentActiveShip_ || currentActiveShipAI_) {
        SetHighlight(false);
        CleanupActiveShipDragEffects();
        RestoreActiveShipIdleAnimation();
        currentActiveShip_.Reset();
        currentActiveShipAI_.Reset();
    }
    CancelHumanDrag();
    HideArrow();
    HideDragLine();
    // StopAllRoutines ends the routines themselves; the emptied handles keep a later
    // EndCurrentTurn from trying to stop them again.
    timeoutRoutine_ = {};
    waitForActionReplay_ = {};
    enemyTurnRoutine_ = {};
    StopAllRoutines();
}

// --------------------------------------------------------------------------- turn lists

void TurnManager::RefreshUnitListsOrderedBySpawn() {
    struct Listed {
        ShipUnit* unit;
        int order;
    };
    std::vector<Listed, eng::pool::Allocator<Listed>> allies, enemies;
    // The lists are rebuilt from the world at each turn start, so ships enabled or disabled since
    // the last turn are picked up or dropped without a notification.
    eng::World::ForEachObjectOfType<ShipUnit>([&](ShipUnit* unit) {
        if (!unit->isActiveAndEnabled()) return;
        auto it = unitToSpawnOrder_.find(unit);
        const int order = it == unitToSpawnOrder_.end() ? kUnregisteredOrder : it->second;
        if (unit->Team() == Team::Ally) allies.push_back({unit, order});
        if (unit->Team() == Team::Enemy) enemies.push_back({unit, order});
    });
    auto byOrder = [](const Listed& a, const Listed& b) { return a.order < b.order; };
    // A stable sort keeps ships with equal orders, such as several unregistered ones, in the order
    // in which the world listed them.
    eng::StableSort(allies.begin(), allies.end(), byOrder);
    eng::StableSort(enemies.begin(), enemies.end(), byOrder);

    allyUnits_.clear();
    enemyUnits_.clear();
    for (auto& l : allies) allyUnits_.emplace_back(l.unit);
    for (auto& l : enemies) enemyUnits_.emplace_back(l.unit);

    Log::Info("[TurnManager] Unidades ordenadas por posición de spawn - Aliados: {}, Enemigos: {}",
              allies.size(), enemies.size());
    for (size_t i = 0; i < allies.size(); ++i) {
        Log::Info("[TurnManager] Aliado {}: {} (spawn position: {})", i + 1,
                  allies[i].unit->gameObject().name(), GetUnitSpawnOrder(allies[i].unit));
    }
    for (size_t i = 0; i < enemies.size(); ++i) {
        Log::Info("[TurnManager] Enemigo {}: {} (spawn position: {})", i + 1,
                  enemies[i].unit->gameObject().name(), GetUnitSpawnOrder(enemies[i].unit));
    }
}

ShipUnit* TurnManager::GetNextShipInSequence() {
    auto& list = isAllyTurn_ ? allyUnits_ : enemyUnits_;
    int& index = isAllyTurn_ ? currentAllyIndex_ : currentEnemyIndex_;
    // EndCurrentTurn only increments the index; the wrap happens here and is stored through the
    // reference. With 3 ships, index 3 becomes 0. An empty list also resets it.
    if (index >= static_cast<int>(list.size())) index = 0;
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

// --------------------------------------------------------------------------- turns

void TurnManager::StartNextTurn() {
    if (!turnSystemActive_) return;
    RefreshUnitListsOrderedBySpawn();
    ShipUnit* ship = GetNextShipInSequence();
    if (!ship) {
        Log::Warning("[TurnManager] No se encontró siguiente barco válido");
        return;
    }

    // The previous ship's highlight and drag effects are removed while the references still point
    // at it. These helpers take no ship, so after the assignment below they would act on the new
    // one.
    if (currentActiveShip_ || currentActiveShipAI_) {
        SetHighlight(false);
        CleanupActiveShipDragEffects();
        RestoreActiveShipIdleAnimation();
    }
    currentActiveShip_ = ship;
    currentActiveShipAI_ = ship->GetComponent<ShipAI>();
    SetHighlight(true);

    const bool playerShip = IsPlayerShip(ship);
    if (playerShip) {
        // Counts on across rounds, as neither StartTurnSystem nor StopTurnSystem resets it, so
        // isFirstPlayerTurn_ turns false at the player's second turn.
        ++playerTurnCount_;
        isFirstPlayerTurn_ = playerTurnCount_ == 1;
        CheckFirstMatchHints();
    }
    ShowTurnFeedback();

    if (playerShip || twoPlayerMode_) {
        waitingForInput_ = true;
        ShowArrow(&ship->transform());
        // The displayed countdown and the TurnTimeout routine start together from the same limit,
        // but only the routine ends the turn.
        if (turnTimeLimit > 0) {
            currentTurnTimeRemaining_ = turnTimeLimit;
            isTurnTimerActive_ = true;
            RefreshClockFill();
            timeoutRoutine_ = StartRoutine(TurnTimeout());
        }
    } else {
        // The enemy acts through its routine: input stays closed so that Update ignores drags, and
        // no timer is started.
        waitingForInput_ = false;
        enemyTurnRoutine_ = StartRoutine(HandleEnemyTurn());
    }
    OnTurnStarted.Invoke(ship);
}

// Common exit of a turn, reached from the settle wait, the time-out and the death of the active
// ship. A routine that calls it empties its own handle first; otherwise it would be stopped here
// while still running.
void TurnManager::EndCurrentTurn() {
    if (waitForActionReplay_) {
        StopRoutine(waitForActionReplay_);
        waitForActionReplay_ = {};
    }
    // Whatever was still pending for the turn that ends (its time-out, the enemy's acted-out
    // drag) must not reach into the next turn.
    if (timeoutRoutine_) {
        StopRoutine(timeoutRoutine_);
        timeoutRoutine_ = {};
    }
    if (enemyTurnRoutine_) {
        StopRoutine(enemyTurnRoutine_);
        enemyTurnRoutine_ = {};
    }
    CancelHumanDrag();
    isTurnTimerActive_ = false;

    // Sent before the index and side change, so listeners still see the turn that is ending;
    // OnTurnChanged goes out after the flip.
    if (ShipUnit* ship = currentActiveShip_.Get()) OnTurnEnded.Invoke(ship);
    ShipAI::currentAttacker.Reset();
    Log::Info("[TurnManager] Atacante actual limpiado");

    // Only the side that just played moves on. Allies A1 and A2 against a lone E1 play A1, E1, A2,
    // E1, A1.
    if (isAllyTurn_) {
        ++currentAllyIndex_;
    } else {
        ++currentEnemyIndex_;
    }
    isAllyTurn_ = !isAllyTurn_;
    OnTurnChanged.Invoke(isAllyTurn_);
    StartNextTurn();
}

void TurnManager::NotifyUnitDeath(ShipUnit* deadUnit) {
    if (!deadUnit) return;
    // Read before EndCurrentTurn, which may already point the arrow at the next ship.
    const bool pointedAt = arrowTargetShip_.Get() == &deadUnit->transform();
    if (deadUnit == currentActiveShip_.Get()) {
        Log::Info("[TurnManager] Barco activo murió - terminando turno");
        if (pointedAt) HideArrow();
        ShipAI::currentAttacker.Reset();
        waitingForInput_ = false;
        // EndCurrentTurn stops the settle wait that would normally clear this flag. Left set, it
        // would make Update ignore the clock and the drags of the next turn.
        isReplayingAction_ = false;
        EndCurrentTurn();
    } else if (pointedAt) {
        HideArrow();
    }
    // Comes after EndCurrentTurn because that rebuilds the lists and could list the dying ship
    // again while it is still enabled. The next turn belongs to the other side, so the dead ship
    // is not chosen in between.
    RemoveUnitFromTurnListsAndCleanup(deadUnit);
}

void TurnManager::RemoveUnitFromTurnListsAndCleanup(ShipUnit* unit) {
    bool removed = false;
    auto removeFrom = [&](std::vector<eng::Ref<ShipUnit>>& list, int& index, const char* what) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].Get() != unit) continue;
            list.erase(list.begin() + static_cast<long>(i));
            // Keeps the index on the same ship once the later ones slide down. If A of A, B, C
            // dies on its own turn, EndCurrentTurn has moved the index to 1; removing slot 0
            // brings it back to 0, where B now stands.
            if (static_cast<int>(i) < index) --index;
            Log::Info(
                "[TurnManager] Unidad {} {} eliminada de la lista de turnos "
                "(índice {})",
                what, unit->gameObject().name(), i);
            removed = true;
            return;
        }
    };
    removeFrom(allyUnits_, currentAllyIndex_, "aliada");
    removeFrom(enemyUnits_, currentEnemyIndex_, "enemiga");
    if (removed) {
        Log::Info("[TurnManager] Listas actualizadas - Aliados: {}, Enemigos: {}",
                  allyUnits_.size(), enemyUnits_.size());
    }
    // Runs even if the unit was in neither list, so no entry stays behind under a dead ship's
    // address.
    if (unitToSpawnOrder_.erase(unit) > 0) {
        Log::Info("[TurnManager] Limpiado orden de spawn para unidad: {}",
                  unit->gameObject().name());
    }
}

// --------------------------------------------------------------------------- clock

void TurnManager::Update() {
    // While a launch plays out, neither the countdown nor the drag input runs; the arrow is still
    // updated.
    if (turnSystemActive_ && !isReplayingAction_ && currentActiveShip_) {
        ShipUnit* ship = currentActiveShip_.Get();
        const bool playerShip = IsPlayerShip(ship);
        if (isTurnTimerActive_ && (waitingForInput_ || !playerShip)) {
            currentTurnTimeRemaining_ =
                std::max(0.0f, currentTurnTimeRemaining_ - eng::Time::deltaTime());
            RefreshClockFill();
        }
        if (waitingForInput_ && (playerShip || twoPlayerMode_)) HandleDragInput();
    }
    UpdateArrow();
}

eng::TimedRoutine TurnManager::TurnTimeout() {
    co_await eng::WaitForSeconds(turnTimeLimit);
    // Emptied before EndCurrentTurn, which would otherwise stop this running routine. Doing it
    // afterwards would wipe the handle of the time-out that the next turn may have just started.
    timeoutRoutine_ = {};
    // If a launch is already playing out, the time-out does nothing and WaitForPhysicsToSettle
    // ends the turn.
    if (waitingForInput_ && !isReplayingAction_) {
        Log::Info("[TurnManager] Timeout - turno cancelado");
        ShipAI::currentAttacker.Reset();
        waitingForInput_ = false;
        isTurnTimerActive_ = false;
        EndCurrentTurn();
    }
}

// --------------------------------------------------------------------------- settle wait

eng::TimedRoutine TurnManager::WaitForPhysicsToSettle() {
    Log::Info("[TurnManager] Esperando a que la física se estabilice...");
    // This first wait is not part of counted. With the default settings a turn ends at most 1 + 15
    // = 16 seconds after the wait begins, after up to 30 checks.
    co_await eng::WaitForSeconds(initialWaitTime);
    float counted = 0;
    int checks = 0;
    while (true) {
        co_await eng::WaitForSeconds(velocityCheckInterval);
        ++checks;
        // Repeated float additions may land just short of maxWaitTime, hence the 1e-4 margin where
        // the two are compared.
        counted += velocityCheckInterval;
        const bool settled = AreAllShipsSettled();
        Log::Info("[TurnManager] Comprobación {}: {} (t: {:.1f}s)", checks,
                  settled ? "Todos parados" : "Movimiento detectado", counted);
        if (settled) {
            Log::Info(
                "[TurnManager] ¡Física estabilizada! Finalizando turno tras {:.1f}s y {} "
                "comprobaciones",
                counted, checks);
            break;
        }
        // A non-positive interval would never reach the cap; treat it as reached.
        if (counted + 1e-4f >= maxWaitTime || velocityCheckInterval <= 0) break;
    }
    if (counted + 1e-4f >= maxWaitTime) {
        Log::Warning("[TurnManager] Timeout alcanzado ({}s) - finalizando turno por seguridad",
                     maxWaitTime);
    }
    // Handle and flag are cleared before EndCurrentTurn, so this routine is not stopped from
    // inside itself and the next turn starts with Update accepting input.
    waitForActionReplay_ = {};
    ShipAI::currentAttacker.Reset();
    isReplayingAction_ = false;
    EndCurrentTurn();
}

// Polled by WaitForPhysicsToSettle. Destroyed or inactive ships, and those without a ShipAI or a
// body velocity, count neither as moving nor as resting, so they cannot hold up the turn.
bool TurnManager::AreAllShipsSettled() {
    int counted = 0, atRest = 0;
    float maxSpeed = 0;
    auto check = [&](const std::vector<eng::Ref<ShipUnit>>& list) {
        for (auto& ref : list) {
            ShipUnit* unit = ref.Get();
            if (!ref.Alive() || !unit->gameObject().activeInHierarchy()) continue;
            ShipAI* ai = unit->GetComponent<ShipAI>();
            if (!ai) continue;
            std::optional<eng::Vec2> velocity = ai->BodyVelocity();
            if (!velocity) continue;
            const float speed = velocity->Magnitude();
            ++counted;
            maxSpeed = std::max(maxSpeed, speed);
            // A speed equal to the threshold counts as rest: with the default 0.1, a ship at 0.1
            // has settled and one at 0.2 has not.
            if (speed <= minimumVelocityThreshold) {
                ++atRest;
            } else {
                Log::Info("[TurnManager] {} aún se mueve: {:.3f} > {:.3f}",
                          unit->gameObject().name(), speed, minimumVelocityThreshold);
            }
        }
    };
    check(allyUnits_);
    check(enemyUnits_);
    Log::Info("[TurnManager] Estado: {}/{} barcos parados (max vel: {:.3f})", atRest, counted,
              maxSpeed);
    // With no ship to measure the answer is false, so the settle wait runs on to its cap instead
    // of ending at the first check.
    return counted > 0 && atRest == counted;
}

}  // namespace game
