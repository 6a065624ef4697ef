/*
 * Plays the human side of a battle without a person. Update polls the match and turn managers;
 * when one waits for the player it starts a routine that pauses, checks that the wait still
 * stands, and then acts. One pending flag for picks and one for launches keep Update from starting
 * a second routine while the first is pausing. Round and match ends arrive as events from the
 * manager that Subscribe attached to, and drive continuing, counting, quitting or starting the
 * next match. Settings and the finished count are process-wide statics, so they survive the bot
 * itself.
 */
#include "game/battle/AutoplayBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/battle/RoundResultScreen.h"
#include "game/battle/ShipUnit.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/cards/ShipDefinition.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/LaunchDragScript.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

namespace {

AutoplaySettings& MutableSettings() {
    static AutoplaySettings settings;
    return settings;
}

int& FinishedCounter() {
    static int finished = 0;
    return finished;
}

// Attack weighs double: 10 life with 3 melee and 1 distance attack gives 10 + 2 * 4 = 18. A
// missing ship gets the smallest int and so ranks below ships with ordinary values.
int Strength(const ShipDefinition* ship) {
    if (!ship) return std::numeric_limits<int>::min();
    return ship->maxLife + 2 * (ship->meleeAttack + ship->distanceAttack);
}

}  // namespace

void AutoplayBot::Configure(AutoplaySettings settings) {
    MutableSettings() = settings;
}
const AutoplaySettings& AutoplayBot::Settings() {
    return MutableSettings();
}
bool AutoplayBot::Enabled() {
    return Settings().takePlayerSeat || Settings().matchesToPlay > 0;
}
int AutoplayBot::FinishedMatches() {
    return FinishedCounter();
}
void AutoplayBot::ResetCounters() {
    FinishedCounter() = 0;
}

int AutoplayBot::ChooseShipIndex(const InGameManager::Definitions& offers, const Army& army) {
    // The kind the fleet holds fewest of, so autoplay runs field every ship; the stronger on a tie.
    auto owned = [&army](const ShipDefinition* ship) {
        // Compares definitions by pointer and ignores tiers, so a tier 1 and a tier 3 ship of one
        // kind count as two of that kind.
        return std::count_if(army.begin(), army.end(), [ship](const auto& entry) {
            return entry && entry->definition == ship;
        });
    };
    int best = -1;
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
        const ShipDefinition* candidate = offers[static_cast<size_t>(i)];
        if (!candidate) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const ShipDefinition* current = offers[static_cast<size_t>(best)];
        const auto a = owned(candidate), b = owned(current);
        // With 2 owned of the current best and 1 of the candidate, the candidate wins whatever its
        // strength. The strict comparison leaves the earlier offer in place on a full tie.
        if (a < b || (a == b && Strength(candidate) > Strength(current))) best = i;
    }
    return best;
}

int AutoplayBot::ChooseUpgradeIndex(const std::vector<UpgradeOffer>& offers) {
    int best = -1;
    auto strength = [](const UpgradeOffer& o) {
        // Offers without a ship rank lowest, yet the first offer is taken before any comparison,
        // so a non-empty list yields an index even if it holds only such offers.
        return o.ship ? Strength(o.ship->definition) : std::numeric_limits<int>::min();
    };
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
        if (best < 0 ||
            strength(offers[static_cast<size_t>(i)]) > strength(offers[static_cast<size_t>(best)]))
            best = i;
    }
    return best;
}

// --- lifecycle ---------------------------------------------------------------------------

void AutoplayBot::Start() {
    Subscribe();
    if (Settings().takePlayerSeat) {
        finger_ = std::make_shared<eng::ScriptedInput>();
        eng::Input::AddSource(finger_);
    }
}

void AutoplayBot::OnDestroy() {
    Unsubscribe();
    if (finger_) eng::Input::RemoveSource(finger_.get());
    finger_.reset();
}

// Also runs every frame from Update, so the bot finds a manager that appears after Start or
// replaces the old one. The early return keeps the handlers from being added twice to the same
// manager.
void AutoplayBot::Subscribe() {
    InGameManager* manager = InGameManager::Instance();
    if (!manager || manager_.Get() == manager) return;
    Unsubscribe();
    manager_ = manager;
    roundToken_ = manager->OnRoundEnded.Add([this](Team winner) { OnRoundEnded(winner); });
    matchToken_ = manager->OnMatchEnded.Add([this](Team winner) { OnMatchEnded(winner); });
}

void AutoplayBot::Unsubscribe() {
    if (InGameManager* manager = manager_.Get()) {
        manager->OnRoundEnded.Remove(roundToken_);
        manager->OnMatchEnded.Remove(matchToken_);
    }
    manager_.Reset();
}

void AutoplayBot::Update() {
    Subscribe();
    if (!Settings().takePlayerSeat) return;
    InGameManager* manager = manager_.Get();
    if (!manager) return;
    if (!pickPending_ && manager->IsWaitingShipPick()) {
        pickPending_ = true;
        StartRoutine(PickShipSoon());
    } else if (!pickPending_ && manager->IsWaitingUpgradePick()) {
        pickPending_ = true;
        StartRoutine(PickUpgradeSoon());
    }
    TurnManager* turns = TurnManager::Instance();
    if (!launchPending_ && turns && turns->IsTurnSystemActive() && turns->IsWaitingForInput()) {
        ShipUnit* ship = turns->CurrentActiveShip();
        if (ship && ship->Team() == Team::Ally) {
            launchPending_ = true;
            StartRoutine(LaunchSoon());
        }
    }
}

// --- the player's seat -------------------------------------------------------------------

eng::TimedRoutine AutoplayBot::PickShipSoon() {
    co_await eng::WaitForSeconds(draftThinkSeconds);
    if (InGameManager* manager = manager_.Get(); manager && manager->IsWaitingShipPick()) {
        const int pick = ChooseShipIndex(manager->CurrentShipOffers(), manager->GetPlayerArmy());
        // The tap takes the player's way through the overlay; when no card accepts it, the choice
        // is made directly, so the draft does not depend on the overlay.
        if (!TapDraftCard(pick)) manager->ChooseShip(pick);
    }
    pickPending_ = false;
}

eng::TimedRoutine AutoplayBot::PickUpgradeSoon() {
    co_await eng::WaitForSeconds(draftThinkSeconds);
    if (InGameManager* manager = manager_.Get(); manager && manager->IsWaitingUpgradePick()) {
        const int pick = ChooseUpgradeIndex(manager->CurrentUpgradeOffers());
        if (!TapDraftCard(pick)) manager->ChooseUpgrade(pick);
    }
    pickPending_ = false;
}

eng::TimedRoutine AutoplayBot::LaunchSoon() {
    TurnManager* turns = TurnManager::Instance();
    eng::Ref<ShipUnit> ship = turns ? turns->CurrentActiveShip() : nullptr;
    co_await eng::WaitForSeconds(launchThinkSeconds);
    // Cleared before the checks so that an early exit leaves Update free to plan another launch.
    // No pause follows in this routine, so Update cannot step in before the launch.
    launchPending_ = false;
    turns = TurnManager::Instance();
    // The turn may have passed on or the ship may have sunk during the pause; launching then would
    // act on a different active ship.
    if (!turns || !ship.Alive() || turns->CurrentActiveShip() != ship.Get() ||
        !turns->IsWaitingForInput())
        co_return;
    eng::Vec2 vector;
    ShipAI* ai = ship->GetComponent<ShipAI>();
    InGameManager* manager = manager_.Get();
    EnemyAIMovement* targeting = manager ? manager->GetComponent<EnemyAIMovement>() : nullptr;
    if (ai && targeting) vector = targeting->CalculateMovementVector(ai);
    if (vector.Magnitude() < turns->dragDeadZone && manager) {
        // No target rule applied: head for the nearest enemy.
        const eng::Vec2 from = ship->transform().position();
        float best = std::numeric_limits<float>::infinity();
        for (const auto& enemy : manager->enemyUnits()) {
            if (!enemy.Alive()) continue;
            const eng::Vec2 to = enemy->transform().position();
            if (eng::Vec2::Distance(from, to) < best) {
                best = eng::Vec2::Distance(from, to);
                vector = (to - from).Normalized() * 4.0f;
            }
        }
    }
    // Reached when neither the target rules nor a living enemy gave a long enough vector; the ship
    // then heads straight along +y.
    if (vector.Magnitude() < turns->dragDeadZone) vector = {0, 4.0f};
    // A pull that ends inside the cancel ring launches nothing; the bot pulls at least past it.
    const float least = std::max(turns->dragDeadZone, turns->cancelRingRadius) * 1.25f;
    // With a dead zone of 0.5 and a cancel ring of 1.0 the minimum is 1.25, so a vector of length
    // 0.8 is stretched to 1.25 in the same direction.
    if (vector.Magnitude() < least) vector = vector.Normalized() * least;
    // A scripted finger drags the ship like a player; without a camera to aim the touch through,
    // fall back to the launch the drag would make.
    if (!finger_ || !ScriptLaunchDrag(*finger_, *turns, vector))
        turns->ApplyActionToActiveShip(vector);
}

eng::TimedRoutine AutoplayBot::ContinueSoon() {
    // The result screen opens 3 s after the round is decided; read it, then continue.
    co_await eng::WaitForSeconds(3.0f + continueAfterResultSeconds);
    // At the default pause this comes 4 s after the round was decided, while RoundRoutine still
    // holds the round end; the request is kept until MatchFlow waits for it.
    if (InGameManager* manager = manager_.Get()) manager->ContinueAfterRound();
}

void AutoplayBot::OnRoundEnded(Team winner) {
    InGameManager* manager = manager_.Get();
    // A draw continues by itself in the manager's RoundEndWait, so the bot leaves it alone.
    if (!Settings().takePlayerSeat || !manager || winner == Team::None) return;
    // EndRound adds the win before raising this event, so the score read here already includes the
    // round.
    const bool decided = manager->playerWins() >= manager->victoriesNeeded ||
                         manager->aiWins() >= manager->victoriesNeeded;
    // A result screen continues the match by itself, as it does for a player.
    if (!decided && !manager->roundResultUI.Alive()) StartRoutine(ContinueSoon());
}

// --- match count -------------------------------------------------------------------------

void AutoplayBot::OnMatchEnded(Team winner) {
    InGameManager* manager = manager_.Get();
    // Counts whether or not the bot plays. With a limit of 10 the third match prints as "match
    // 3/10", without a limit as "match 3".
    const int finished = ++FinishedCounter();
    const int limit = Settings().matchesToPlay;
    const std::string line =
        fmt::format("match {}{}: winner {}, score {}-{}, rounds {}, seed {}", finished,
                    limit > 0 ? fmt::format("/{}", limit) : std::string(), TeamName(winner),
                    manager ? manager->playerWins() : 0, manager ? manager->aiWins() : 0,
                    manager ? manager->currentRound() : 0, manager ? manager->MatchSeed() : 0);
    eng::Log::Info("[Autoplay] {}", line);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
    if (limit > 0 && finished >= limit) {
        eng::Log::Info("[Autoplay] {} matches finished, ending the run", finished);
        eng::FrameLoop::RequestQuit();
        return;
    }
    if (Settings().takePlayerSeat) StartRoutine(NextMatchSoon());
}

eng::TimedRoutine AutoplayBot::NextMatchSoon() {
    // --- battle screens: read the match end screen, then tap its close button ---
    if (EndGameResults::Instance()) {
        const double until = eng::Time::time() + 8.0;
        // Waits at most 8 s for the panel to show, and stops early if the screen disappears. The
        // instance is fetched again after each pause, because an old pointer may not outlive it.
        co_await eng::WaitUntil([until] {
            EndGameResults* end = EndGameResults::Instance();
            return !end || end->IsPanelShown() || eng::Time::time() >= until;
        });
        EndGameResults* end = EndGameResults::Instance();
        // A panel that did not show in time falls through to reloading the scene below, so the run
        // goes on either way.
        if (end && end->IsPanelShown()) {
            co_await eng::WaitForSeconds(endScreenReadSeconds);
            if ((end = EndGameResults::Instance())) end->TapClose();
            co_return;
        }
    }
    // --- end battle screens ---
    co_await eng::WaitForSeconds(nextMatchDelaySeconds);
    // A fresh battle, as after returning through the menu.
    eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneName());
}

// --- battle screens: taps go through the draft overlay when there is one ---
bool AutoplayBot::TapDraftCard(int index) {
    ChoiceUI* choice = eng::World::FindObjectOfType<ChoiceUI>();
    return choice && choice->TapCard(index);
}
// --- end battle screens ---

}  // namespace game
