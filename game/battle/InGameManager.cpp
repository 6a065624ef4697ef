/*
 * Runs a match from seed to winner, repeating rounds until a side has victoriesNeeded wins.
 * StartMatch resets the match and starts MatchFlow, which awaits RoundRoutine for each round; that
 * one spawns the fleets, runs the drafts and then sleeps until roundActive_ turns false. Ship
 * deaths reach OnUnitDeath, which trims the unit lists, and CheckRoundEnd calls EndRound once a
 * list is empty. EndRound scores, raises the events and starts RoundEndWait beside the main flow.
 * The next round begins only after ContinueAfterRound sets nextRoundRequested_.
 */
#include "game/battle/InGameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/RoundHazard.h"
#include "game/battle/RoundResultScreen.h"
#include "game/battle/ScoreboardView.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ShipDefinition.h"
#include "game/services/SoundManager.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/turns/BattleEvents.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/wallet/SaturatingAdd.h"

namespace game {

const char* InGameManager::GameStateName(GameState state) {
    switch (state) {
        case GameState::Idle:
            return "Idle";
        case GameState::DraftUnits:
            return "DraftUnits";
        case GameState::DraftUpgrades:
            return "DraftUpgrades";
        case GameState::DraftEvents:
            return "DraftEvents";
        case GameState::RoundSetup:
            return "RoundSetup";
        case GameState::RoundPlaying:
            return "RoundPlaying";
        case GameState::RoundEnd:
            return "RoundEnd";
        case GameState::MatchEnd:
            return "MatchEnd";
    }
    return "Idle";
}

InGameManager* InGameManager::Instance() {
    return eng::Singleton<InGameManager>::Instance();
}

int InGameManager::StoredPlays(int defaultValue) {
    return eng::PreferencesStore::Get().GetInt("totalPlays", defaultValue);
}

eng::SeededRandom& InGameManager::Rng() {
    // Draws made before a match started (tests, tools) still come from a seeded source.
    if (!_rng) _rng.emplace(static_cast<uint32_t>(fixedSeed));
    return *_rng;
}

// --- lifecycle ---------------------------------------------------------------------------

void InGameManager::Awake() {
    eng::Singleton<InGameManager>::Claim(this);
    BuildPools();
}

// Fills the player's pool with the ships among the selected deck cards, and the AI's with up to
// four drawn at random from the collection. Cards of other kinds fail the cast and are skipped.
// Both pools hold plain pointers and own nothing.
void InGameManager::BuildPools() {
    shipPool.clear();
    shipPoolAI.clear();
    game::DeckManager* deck = game::DeckManager::Instance();
    if (!deck) {
        eng::Log::Warning("[InGameManager] No DeckManager: both draft pools are empty");
        return;
    }
    auto asShip = [](const game::DeckCardInstance& card) -> const ShipDefinition* {
        return dynamic_cast<const ShipDefinition*>(card.Config.get());
    };
    for (const auto& slot : deck->GetAllSelectedInstance()) {
        if (!slot) continue;
        if (const ShipDefinition* ship = asShip(*slot)) shipPool.push_back(ship);
    }

    Definitions collected;
    for (const auto& card : deck->GetAllCollectedCards()) {
        if (const ShipDefinition* ship = asShip(card)) collected.push_back(ship);
    }
    std::vector<std::pair<float, const ShipDefinition*>> keyed;
    for (const ShipDefinition* ship : collected) keyed.emplace_back(eng::Random::value(), ship);
    // Sorting by a random key shuffles the collection; comparing only the key keeps pointer values
    // out of the order. The keys come from eng::Random, not from Rng(), so the match seed does not
    // decide this draw.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size() && i < 4; ++i) shipPoolAI.push_back(keyed[i].second);

    // A deck without ships would leave the player nothing to draft: fall back to the ships the
    // player owns, then to every ship card of the game.
    if (shipPool.empty()) {
        shipPool = collected;
        if (shipPool.empty()) {
            for (const auto& card : deck->GetAllInstances()) {
                if (const ShipDefinition* ship = asShip(card)) shipPool.push_back(ship);
            }
        }
        eng::Log::Warning(
            "[InGameManager] The deck holds no ship cards; drafting from {} other ships",
            shipPool.size());
    }
    // Must follow the fallback above, so that it copies a pool that has already been filled. Six
    // ships give the AI the first four, three give it all three.
    if (shipPoolAI.empty() && !shipPool.empty()) {
        shipPoolAI.assign(
            shipPool.begin(),
            shipPool.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(shipPool.size(), 4)));
        eng::Log::Warning(
            "[InGameManager] The collection holds no ship cards; the AI drafts "
            "from the player's pool");
    }
}

void InGameManager::Start() {
    if (auto* sound = SoundManager::Instance()) sound->PlayWaterBackgroundSound();
    // The default of -1 separates a missing entry from a stored 0: only a stored 0 turns on
    // beginner mode.
    if (StoredPlays(-1) == 0) {
        if (auto* ai = GetComponent<EnemyAIMovement>()) ai->SetBeginnerMode(true);
    }
    if (autoStart) StartMatch();
}

void InGameManager::Update() {
    if (debugKeyboard) HandleDebugKeyboard();
}

void InGameManager::OnDestroy() {
    // Detaches the death handlers, which capture this manager and must not be called once it is
    // gone.
    ClearUnitTracking(false);
    eng::Singleton<InGameManager>::Release(this);
}

void InGameManager::HandleDebugKeyboard() {
    using eng::Input;
    using eng::Key;
    // While the debug keyboard is on, a time scale set elsewhere is put back to 1 at the next
    // Update unless Alt is held.
    if (Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt)) {
        eng::Time::setTimeScale(5.0f);
    } else if (eng::Time::timeScale() != 1.0f) {
        eng::Time::setTimeScale(1.0f);
    }
    const Key keys[3] = {Key::Alpha1, Key::Alpha2, Key::Alpha3};
    for (int i = 0; i < 3; ++i) {
        if (!Input::GetKeyDown(keys[i])) continue;
        if (waitingShipPick_ && state_ == GameState::DraftUnits)
            ChooseShip(i);
        else if (waitingUpgradePick_ && state_ == GameState::DraftUpgrades)
            ChooseUpgrade(i);
    }
}

// --- match -------------------------------------------------------------------------------

void InGameManager::StartMatch() {
    game::KorvanPackagesPelluxBridge::OnGameStarted(
        std::to_string(SaturatingAdd(StoredPlays(0), 1)), {});

    int seed = fixedSeed;
    if (useRandomSeed) {
        // Uniform over [-2^31, 2^31 - 1), from the run's seed source so a seeded run replays.
        const uint64_t draw = eng::Seeds::Derive() % 4294967295ull;
        // A draw of 0 gives -2147483648 and the largest, 4294967294, gives 2147483646; the 64-bit
        // step keeps the subtraction from overflowing.
        seed = static_cast<int>(static_cast<int64_t>(draw) - 2147483648ll);
    }
    matchSeed_ = seed;
    // The cast wraps a negative seed modulo 2^32, so -1 becomes 4294967295 and no two int seeds
    // fall together.
    _rng.emplace(static_cast<uint32_t>(seed));
    eng::Log::Info("[InGameManager] Match seed: {}", seed);

    // Stopped first, since a leftover MatchFlow or RoundEndWait would otherwise go on changing the
    // state that is reset below.
    StopAllRoutines();
    // A restart abandons whatever the previous match was waiting for, and its ships leave the
    // water (left there, the turn system would still give them turns).
    ClearUnitTracking(true);
    waitingShipPick_ = false;
    waitingUpgradePick_ = false;
    roundActive_ = false;
    roundStartedEmpty_ = false;
    nextRoundRequested_ = false;

    aiWins_ = 0;
    currentRound_ = 1;
    playerWins_ = 0;
    ResetComeback();
    playerArmy_.clear();
    aiArmy_.clear();
    eng::Log::Info("[InGameManager] Ejércitos limpiados");
    RaiseArmyUpdated();
    OnScoreChanged.Invoke(0, 0);
    OnRoundChanged.Invoke(1, 0, 0);
    BattleEvents::OnMatchStarted.Invoke();
    StartRoutine(MatchFlow());
}

eng::TimedRoutine InGameManager::MatchFlow() {
    while (playerWins_ < victoriesNeeded && aiWins_ < victoriesNeeded) {
        co_await RoundRoutine();
        if (playerWins_ >= victoriesNeeded || aiWins_ >= victoriesNeeded) break;
        if (DrawsWouldRepeat()) {
            // Nothing can ever reach the water: every further round would be the same draw.
            eng::Log::Error(
                "[InGameManager] No ship can reach the water; ending the match as a draw");
            break;
        }
        // A request made during the last seconds of RoundRoutine is already set here, so the
        // condition holds from the start. The flag is cleared after the wait, not before it, or
        // such a request would be lost and the match would stay waiting.
        co_await eng::WaitUntil([this] { return nextRoundRequested_; });
        nextRoundRequested_ = false;
        ++currentRound_;
        OnRoundChanged.Invoke(currentRound_, playerWins_, aiWins_);
    }
    ChangeState(GameState::MatchEnd);
    const Team winner = playerWins_ > aiWins_   ? Team::Ally
                        : aiWins_ > playerWins_ ? Team::Enemy
                                                : Team::None;
    OnMatchEnded.Invoke(winner);
    BattleEvents::OnMatchDecided.Invoke(winner, currentRound_);
    eng::Log::Info("[MatchEnd] Winner: {} | Score {}-{}", TeamName(winner), playerWins_, aiWins_);
}

bool InGameManager::DrawsWouldRepeat() const {
    // From round 6 on no draft changes the fleets, so an empty round repeats itself.
    return roundStartedEmpty_ && (currentRound_ >= 6 || NoShipsCanEverJoin());
}

bool InGameManager::NoShipsCanEverJoin() const {
    return playerArmy_.empty() && aiArmy_.empty() && shipPool.empty() && shipPoolAI.empty() &&
           !tutoCard;
}

eng::TimedRoutine InGameManager::RoundRoutine() {
    if (auto* scoreboard = eng::World::FindObjectOfType<ScoreboardView>()) {
        scoreboard->ActualizarPuntuaciones();
    }
    // Only forgets the units: those still afloat were destroyed at the end of the last round or by
    // StartMatch.
    ClearUnitTracking(false);
    ClearUsedSpawns();
    for (RoundHazard* hazard : eng::World::FindObjectsOfType<RoundHazard>(true)) {
        eng::World::Destroy(&hazard->gameObject());
    }

    co_await SpawnExistingArmies();

    // Round 1 runs three ship drafts and one upgrade draft, rounds 2 to 5 one and three, later
    // rounds none. A match of five or more rounds thus has 3 + 4 = 7 ship drafts. DrawsWouldRepeat
    // relies on the limit of 5, so the two must change together.
    if (currentRound_ == 1) {
        co_await DraftUnitsProcess(true);
        co_await DraftUnitsProcess(true);
        co_await DraftUnitsProcess(true);
        co_await DraftUpgradesProcess(true);
    } else if (currentRound_ <= 5) {
        co_await DraftUnitsProcess(true);
        co_await DraftUpgradesProcess(true);
        co_await DraftUpgradesProcess(true);
        co_await DraftUpgradesProcess(false);
    }

    ChangeState(GameState::RoundSetup);
    co_await eng::NextFrame();

    ChangeState(GameState::RoundPlaying);
    if (auto* sound = SoundManager::Instance()) sound->PlayInitRound();
    // Must be set before CheckRoundEnd, which ignores calls while it is false. The empty start is
    // noted now because the lists shrink during play and DrawsWouldRepeat asks only after the
    // round.
    roundActive_ = true;
    roundStartedEmpty_ = allyUnits_.empty() && enemyUnits_.empty();
    // A side that starts play with nothing on the water has lost already; waiting for a death
    // that can never come would hang the match.
    CheckRoundEnd();

    co_await eng::WaitUntil([this] { return !roundActive_; });
    ChangeState(GameState::RoundEnd);
    // RoundEndWait runs at the same time and acts after 3 s, so the surviving ships stay about 3 s
    // longer behind the result screen. Continuing at 4 s still starts the next round at about 6 s.
    co_await eng::WaitForSeconds(6.0f);
    ClearUnitTracking(true);
}

eng::TimedRoutine InGameManager::RoundEndWait(Team winner) {
    co_await eng::WaitForSeconds(3.0f);
    if (winner == Team::None) {
        // A draw has no result screen to continue from, so the match goes on by itself.
        eng::Log::Info("[RoundEnd] Empate - la partida continúa con la siguiente ronda");
        ContinueAfterRound();
        co_return;
    }
    // Without a result screen nothing here asks for the next round, so another caller must use
    // ContinueAfterRound, as AutoplayBot does.
    if (auto* screen = roundResultUI.Get()) {
        if (auto* overlay = roundEnd.Get()) overlay->SetActive(true);
        screen->Show(winner == Team::Ally, playerBefore_, enemyBefore_, playerWins_, aiWins_,
                     victoriesNeeded);
    }
}

// Only the first verdict of a round counts. The flag drops before the score changes and the events
// fire, so a call made from a listener returns at once instead of scoring twice.
void InGameManager::EndRound(Team winner) {
    if (!roundActive_) return;
    roundActive_ = false;
    // Kept for the result screen, which gets both the old and the new score: a player win at 1-1
    // passes 1 as before and 2 as now.
    playerBefore_ = playerWins_;
    enemyBefore_ = aiWins_;
    if (winner == Team::Ally) ++playerWins_;
    if (winner == Team::Enemy) ++aiWins_;
    const Team loser = winner == Team::Ally    ? Team::Enemy
                       : winner == Team::Enemy ? Team::Ally
                                               : Team::None;
    SetComeback(loser);
    // The scoreboard shows the new score the moment the round is decided, not at the next round.
    if (auto* scoreboard = eng::World::FindObjectOfType<ScoreboardView>()) {
        scoreboard->ActualizarPuntuaciones();
    }
    OnScoreChanged.Invoke(playerWins_, aiWins_);
    OnRoundEnded.Invoke(winner);
    BattleEvents::OnRoundDecided.Invoke(winner);
    StartRoutine(RoundEndWait(winner));
    eng::Log::Info("[RoundEnd] R{} winner={} | Score {}-{}", currentRound_, TeamName(winner),
                   playerWins_, aiWins_);
}

void InGameManager::ContinueAfterRound() {
    // Only a decided round can be continued; an early request would skip the next round's wait.
    const bool decided =
        state_ == GameState::RoundEnd || (state_ == GameState::RoundPlaying && !roundActive_);
    // The second case covers the gap between EndRound clearing roundActive_ and RoundRoutine
    // waking to enter RoundEnd.
    if (!decided) return;
    nextRoundRequested_ = true;
    if (auto* overlay = roundEnd.Get()) overlay->SetActive(false);
}

void InGameManager::DebugWinRound() {
    // Goes through EndRound, so a second call in the same round scores nothing.
    if (state_ == GameState::RoundPlaying) EndRound(Team::Ally);
}

void InGameManager::DebugLoseRound() {
    if (state_ == GameState::RoundPlaying) EndRound(Team::Enemy);
}

void InGameManager::ChangeState(GameState state) {
    state_ = state;
    OnStateChanged.Invoke(state);
}

void InGameManager::RaiseArmyUpdated() {
    OnArmyUpdated.Invoke(playerArmy_, aiArmy_);
}

// --- unit tracking -----------------------------------------------------------------------

void InGameManager::NotifyUnitSpawned(ShipUnit* unit, Team team) {
    if (!unit) return;
    if (team == Team::Ally)
        allyUnits_.emplace_back(unit);
    else if (team == Team::Enemy)
        enemyUnits_.emplace_back(unit);
}

void InGameManager::NotifyUnitDeath(ShipUnit* unit) {
    if (!unit) return;
    auto drop = [unit](std::vector<eng::Ref<ShipUnit>>& list) {
        std::erase_if(list, [unit](const eng::Ref<ShipUnit>& u) { return u.Get() == unit; });
    };
    drop(allyUnits_);
    drop(enemyUnits_);
    CheckRoundEnd();
}

void InGameManager::CheckRoundEnd() {
    if (!roundActive_) return;
    const bool noAllies = allyUnits_.empty();
    const bool noEnemies = enemyUnits_.empty();
    if (!noAllies && !noEnemies) return;
    // Deaths arrive one at a time: if the last ships of both sides sink together, the first one
    // reported loses its side the round. A draw comes from both lists being empty when play
    // starts.
    EndRound(noAllies && noEnemies ? Team::None : noAllies ? Team::Enemy : Team::Ally);
}

void InGameManager::TrackDeath(ShipUnit* unit) {
    if (!unit) return;
    // Tracking a unit again replaces its handler; with two handlers one death would be reported
    // twice.
    UntrackDeath(unit);
    deathTokens_.emplace_back(unit,
                              unit->OnDeath.Add([this](ShipUnit* dying) { OnUnitDeath(dying); }));
}

void InGameManager::UntrackDeath(ShipUnit* unit) {
    if (!unit) return;
    std::erase_if(deathTokens_, [unit](const auto& entry) {
        if (entry.first.Get() != unit) return !entry.first;  // drop entries of vanished units too
        unit->OnDeath.Remove(entry.second);
        return true;
    });
}

void InGameManager::OnUnitDeath(ShipUnit* unit) {
    if (unit) UntrackDeath(unit);
    NotifyUnitDeath(unit);
}

void InGameManager::ClearUnitTracking(bool destroyObjects) {
    // The handlers go first, so destroying the ships below cannot be taken for deaths that decide
    // a round.
    for (auto& [unit, token] : deathTokens_) {
        if (ShipUnit* u = unit.Get()) u->OnDeath.Remove(token);
    }
    deathTokens_.clear();
    if (destroyObjects) {
        for (auto* list : {&allyUnits_, &enemyUnits_}) {
            for (auto& unit : *list) {
                if (unit.Alive()) eng::World::Destroy(&unit->gameObject());
            }
        }
    }
    allyUnits_.clear();
    enemyUnits_.clear();
}

}  // namespace game
