// Turn order, starting side, first-match rules and deaths, on the real frame loop.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/game/turns/TurnsFixture.h"

namespace turns_test {
namespace {

using game::Team;

// These rounds use the ordinary rules: three recorded plays keep the first-match rules out, and
// with useRandomFirstPlayer false the ally side opens unless a test changes that.
class TurnOrderTest : public TurnsFixture {
  protected:
    void SetUp() override {
        SetPlays(3);
        MakeTurnManager();
        turns->turnTimeLimit = 0.2f;  // player turns pass by time-out
    }
};

// With spawn orders 0, 1 and 2 the allies go A1, A2, A3, and E1, alone on its side, fills each
// turn between. The seventh turn wraps back to A1.
TEST_F(TurnOrderTest, SidesAlternateWhileEachWalksItsShipsInSpawnOrder) {
    // Created out of order on purpose: the spawn order decides, not creation.
    MakeShip("A3", Team::Ally, 2);
    MakeShip("E1", Team::Enemy, 1000);
    MakeShip("A1", Team::Ally, 0);
    MakeShip("A2", Team::Ally, 1);
    turns->StartTurnSystem();
    ASSERT_TRUE(RunTurns(7));
    // RunTurns stops once seven or more turns have started, so anything beyond the seventh is cut
    // before the exact comparison.
    started.resize(7);
    EXPECT_EQ(started, (std::vector<std::string>{"A1", "E1", "A2", "E1", "A3", "E1", "A1"}));
}

// MakeShip does not register a negative order, so the lookup gives -1. On the enemy side -1 comes
// before 1000, while allies place it behind 0 and 1. The Team::None ship is in neither list,
// although its order 5 is registered.
TEST_F(TurnOrderTest, ShipsWithoutSpawnOrderPlayLastOnTheAllySideButFirstOnTheEnemySide) {
    MakeShip("A-none", Team::Ally, -1);
    MakeShip("A1", Team::Ally, 1);
    MakeShip("A0", Team::Ally, 0);
    MakeShip("E1001", Team::Enemy, 1001);
    MakeShip("E-none", Team::Enemy, -1);
    MakeShip("E1000", Team::Enemy, 1000);
    MakeShip("Neutral", Team::None, 5);
    turns->StartTurnSystem();
    auto names = [](const std::vector<game::ShipUnit*>& units) {
        std::vector<std::string> out;
        for (auto* u : units) out.push_back(u->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(turns->AllyUnits()), (std::vector<std::string>{"A0", "A1", "A-none"}));
    EXPECT_EQ(names(turns->EnemyUnits()), (std::vector<std::string>{"E-none", "E1000", "E1001"}));
    EXPECT_TRUE(log.Contains("[TurnManager] Aliado 3: A-none (spawn position: -1)"));
}

// The first side is drawn, so the test compares rounds instead of naming a side: A1, E1, A1 and
// E1, A1, E1 both pass.
TEST_F(TurnOrderTest, StartingSideAlternatesFromRoundToRound) {
    turns->useRandomFirstPlayer = true;
    MakeShip("A1", Team::Ally, 0);
    MakeShip("E1", Team::Enemy, 1000);
    std::vector<std::string> firsts;
    for (int round = 0; round < 3; ++round) {
        started.clear();
        turns->StartTurnSystem();
        ASSERT_FALSE(started.empty());
        firsts.push_back(started.front());
        turns->StopTurnSystem();
    }
    EXPECT_NE(firsts[0], firsts[1]);
    EXPECT_EQ(firsts[0], firsts[2]);
    EXPECT_TRUE(log.ContainsSubstring("(alternando)"));
}

TEST_F(TurnOrderTest, FirstRoundSideIsDrawnWhenRandom) {
    // Over many fresh managers both sides get to start the first round.
    int allyStarts = 0;
    const int runs = 40;
    turns->useRandomFirstPlayer = true;
    MakeShip("A1", Team::Ally, 0);
    MakeShip("E1", Team::Enemy, 1000);
    for (int i = 0; i < runs; ++i) {
        // Each pass needs a new manager, because a second round on the same one would alternate
        // and not draw.
        eng::GameObject* object = eng::GameObject::Create("Fresh");
        auto* fresh = object->AddComponent<game::TurnManager>();
        // Not the scene's instance: drive it directly.
        fresh->useRandomFirstPlayer = true;
        game::ShipUnit* first = nullptr;
        // The lambda refers to a local of this pass, so the manager has to be destroyed before the
        // pass ends.
        fresh->OnTurnStarted.Add([&](game::ShipUnit* s) {
            if (!first) first = s;
        });
        fresh->StartTurnSystem();
        ASSERT_NE(first, nullptr);
        allyStarts += first->Team() == Team::Ally ? 1 : 0;
        fresh->StopTurnSystem();
        eng::World::DestroyImmediate(object);
    }
    // The bounds are exclusive: 6 to 34 ally starts out of 40 pass, around an even split of 20.
    EXPECT_GT(allyStarts, 5);
    EXPECT_LT(allyStarts, runs - 5);
}

TEST_F(TurnOrderTest, NoShipsLeavesTheSystemStopped) {
    turns->StartTurnSystem();
    EXPECT_FALSE(turns->IsTurnSystemActive());
    EXPECT_TRUE(log.Contains("[TurnManager] No hay unidades para iniciar el sistema de turnos"));
}

// One side with ships is enough to keep the system active, so CurrentActiveShip can be null while
// IsTurnSystemActive is true.
TEST_F(TurnOrderTest, ASideWithoutShipsWaitsWithNoActiveShip) {
    MakeShip("E1", Team::Enemy, 1000);
    turns->StartTurnSystem();  // the player's side starts but has no ship
    EXPECT_TRUE(turns->IsTurnSystemActive());
    EXPECT_EQ(turns->CurrentActiveShip(), nullptr);
    EXPECT_TRUE(log.Contains("[TurnManager] No se encontró siguiente barco válido"));
}

// A2 dies while E1 acts, which leaves A1 and A3: the next ally turn goes to A3 and the one after
// wraps to A1.
TEST_F(TurnOrderTest, DeathOfTheNextShipOnItsSideHandsItsTurnToTheFollowingOne) {
    MakeShip("A1", Team::Ally, 0);
    game::ShipUnit* a2 = MakeShip("A2", Team::Ally, 1);
    MakeShip("A3", Team::Ally, 2);
    MakeShip("E1", Team::Enemy, 1000);
    turns->StartTurnSystem();
    ASSERT_TRUE(RunTurns(2));  // A1 played, E1 acting
    ASSERT_EQ(started.back(), "E1");
    AI(a2)->TakeDamage(1000, {}, 0);  // A2 was next on its side
    ASSERT_TRUE(RunTurns(5));
    started.resize(5);
    EXPECT_EQ(started, (std::vector<std::string>{"A1", "E1", "A3", "E1", "A1"}));
}

// Losing A1 moves A2 and A3 one place forward. A next position still counted in the old list would
// skip A2 and pick A3, so the expected order catches a stale index.
TEST_F(TurnOrderTest, DeathOfAShipThatAlreadyPlayedLeavesTheRotationUnchanged) {
    game::ShipUnit* a1 = MakeShip("A1", Team::Ally, 0);
    MakeShip("A2", Team::Ally, 1);
    MakeShip("A3", Team::Ally, 2);
    MakeShip("E1", Team::Enemy, 1000);
    turns->StartTurnSystem();
    ASSERT_TRUE(RunTurns(2));
    AI(a1)->TakeDamage(1000, {}, 0);
    ASSERT_TRUE(RunTurns(5));
    started.resize(5);
    EXPECT_EQ(started, (std::vector<std::string>{"A1", "E1", "A2", "E1", "A3"}));
}

TEST_F(TurnOrderTest, DeathOfTheActiveShipEndsItsTurnAtOnce) {
    game::ShipUnit* a1 = MakeShip("A1", Team::Ally, 0);
    MakeShip("A2", Team::Ally, 1);
    MakeShip("E1", Team::Enemy, 1000);
    // A 30 second limit replaces the fixture's 0.2, so the time-out cannot end the turn before the
    // death does.
    turns->turnTimeLimit = 30;
    turns->StartTurnSystem();
    ASSERT_EQ(turns->CurrentActiveShip(), a1);
    turns->ApplyActionToActiveShip({1, 0});
    ASSERT_TRUE(turns->IsReplayingAction());
    rt.Step();

    int deathLogs = 0;
    // The first 500 takes the life from 100 to 0, not below. The second lands on a dead ship and
    // must not log a death or pass the turn again.
    AI(a1)->TakeDamage(500, {}, 0);
    AI(a1)->TakeDamage(500, {}, 0);  // a second blow on the same frame
    for (auto& r : log.Records()) {
        deathLogs += r.message == "[ShipAI] A1 ha sido destruido!" ? 1 : 0;
    }
    EXPECT_EQ(deathLogs, 1);
    EXPECT_EQ(AI(a1)->CurrentHealth(), 0);
    // No waiting for the physics to settle: the enemy's turn started in the same frame.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started.back(), "E1");
    EXPECT_FALSE(turns->IsReplayingAction());
    EXPECT_TRUE(log.Contains("[TurnManager] Barco activo murió - terminando turno"));
    EXPECT_EQ(turns->GetUnitSpawnOrder(a1), -1);
}

TEST_F(TurnOrderTest, TimeOutPassesTheTurnOnlyWhileInputIsAwaited) {
    MakeShip("A1", Team::Ally, 0);
    MakeShip("E1", Team::Enemy, 1000);
    turns->StartTurnSystem();
    EXPECT_TRUE(turns->IsTurnTimerActive());
    ASSERT_TRUE(RunTurns(2, 1.0));
    EXPECT_TRUE(log.Contains("[TurnManager] Timeout - turno cancelado"));
    EXPECT_EQ(started.back(), "E1");
}

TEST_F(TurnOrderTest, EnemyClockRunsDownButNeverEndsTheTurn) {
    turns->turnTimeLimit = 0.5f;
    // Equal bounds fix the thinking time at 1 second. The check at 0.8 then falls after the 0.5
    // second clock has run out and before the enemy acts.
    turns->enemyThinkingTimeMin = turns->enemyThinkingTimeMax = 1.0f;
    MakeShip("E1", Team::Enemy, 1000);
    MakeShip("A1", Team::Ally, 0);
    turns->StartTurnSystem();
    // The ally round is started and stopped just to use it up: sides alternate between rounds even
    // when the first is not random.
    turns->StopTurnSystem();
    // Second round: the enemy starts.
    turns->StartTurnSystem();
    ASSERT_EQ(started.back(), "E1");
    EXPECT_TRUE(turns->IsTurnTimerActive());
    rt.RunSeconds(0.8);  // past the clock, still thinking
    EXPECT_EQ(turns->CurrentTurnTimeRemaining(), 0.0f);
    EXPECT_EQ(started.back(), "E1");
    EXPECT_FALSE(log.Contains("[TurnManager] Timeout - turno cancelado"));
}

// A lookup gives -1 for a ship that is not registered and for null alike.
TEST_F(TurnOrderTest, RegistrationLogsAndLookups) {
    game::ShipUnit* a = MakeShip("A1", Team::Ally, 4);
    EXPECT_EQ(turns->GetUnitSpawnOrder(a), 4);
    turns->RegisterUnitWithSpawnOrder(a, 7);  // overwrites
    EXPECT_EQ(turns->GetUnitSpawnOrder(a), 7);
    turns->UnregisterUnitSpawnOrder(a);
    EXPECT_EQ(turns->GetUnitSpawnOrder(a), -1);
    EXPECT_EQ(turns->GetUnitSpawnOrder(nullptr), -1);
    turns->RegisterUnitWithSpawnOrder(nullptr, 3);  // ignored
    EXPECT_TRUE(log.Contains("[TurnManager] Unidad A1 registrada con posición de spawn: 4"));
    EXPECT_TRUE(log.Contains("[TurnManager] Unidad A1 desregistrada del orden de spawn"));
}

// With no plays on record, the clock is hidden, the time limit is zero and the enemy opens the
// match.
class FirstMatchTest : public TurnsFixture {
  protected:
    eng::GameObject* clock = nullptr;
    eng::GameObject* tuto1 = nullptr;
    eng::GameObject* tuto2 = nullptr;

    void SetUp() override {
        SetPlays(0);
        clock = eng::GameObject::Create("Clock");
        tuto1 = eng::GameObject::Create("Tuto1");
        tuto2 = eng::GameObject::Create("Tuto2");
        // Both hints begin hidden while the clock stays visible, so a later change in either comes
        // from the manager.
        tuto1->SetActive(false);
        tuto2->SetActive(false);
        MakeTurnManagerWith();
    }
    // Used in place of MakeTurnManager, which steps its frame before a test could set the hints.
    // This one makes no camera and leaves useRandomFirstPlayer alone.
    void MakeTurnManagerWith() {
        // The hint objects must be assigned before Start reads the play count.
        eng::GameObject* object = eng::GameObject::Create("TurnManager");
        targeting = object->AddComponent<game::EnemyAIMovement>();
        turns = object->AddComponent<game::TurnManager>();
        turns->enemyAI = targeting;
        turns->Clock = clock;
        turns->tuto1 = tuto1;
        turns->tuto2 = tuto2;
        turns->enemyThinkingTimeMin = turns->enemyThinkingTimeMax = 0.05f;
        turns->initialWaitTime = 0.1f;
        turns->velocityCheckInterval = 0.1f;
        turns->maxWaitTime = 0.3f;
        turns->OnTurnStarted.Add(
            [this](game::ShipUnit* ship) { started.push_back(ship->gameObject().name()); });
        rt.Step();
    }
};

TEST_F(FirstMatchTest, EnemyStartsThereIsNoClockAndTheHintsShowOnce) {
    EXPECT_FALSE(clock->activeSelf());
    EXPECT_EQ(turns->turnTimeLimit, 0.0f);
    MakeShip("A1", Team::Ally, 0);
    MakeShip("E1", Team::Enemy, 1000);
    turns->StartTurnSystem();
    ASSERT_EQ(started.front(), "E1");
    EXPECT_FALSE(turns->IsTurnTimerActive());
    ASSERT_TRUE(RunTurns(2));
    EXPECT_EQ(started.back(), "A1");
    EXPECT_TRUE(turns->IsFirstPlayerTurn());
    EXPECT_TRUE(tuto1->activeSelf());
    EXPECT_FALSE(tuto2->activeSelf());
    // No clock and no time-out: the turn waits as long as the player likes.
    rt.RunSeconds(40);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(turns->IsWaitingForInput());

    turns->ApplyActionToActiveShip({0, 1});
    EXPECT_FALSE(tuto1->activeSelf());
    // Turns 3 and 4 are E1 and A1, so the fourth turn overall is the player's second. It brings
    // PlayerTurnCount to 2 and shows the second hint.
    ASSERT_TRUE(RunTurns(4));
    EXPECT_EQ(turns->PlayerTurnCount(), 2);
    EXPECT_FALSE(turns->IsFirstPlayerTurn());
    EXPECT_TRUE(tuto2->activeSelf());
    EXPECT_FALSE(tuto1->activeSelf());  // shown at most once
}

}  // namespace
}  // namespace turns_test
