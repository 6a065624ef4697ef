// The computer's target choice over many seeded draws, with real colliders for the corridor and
// border queries.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/game/turns/TurnsFixture.h"

namespace turns_test {
namespace {

using eng::Vec2;
using game::Team;

constexpr int kDraws = 400;

class TargetingTest : public TurnsFixture {
  protected:
    // Each test that calls Decide sets this first, because the attacker's position is the origin
    // for judging the aim.
    game::ShipUnit* attacker = nullptr;

    // No turn manager is made: the tests ask the targeting component directly, so no turn order or
    // launch gets in the way.
    void SetUp() override {
        SetPlays(3);
        eng::GameObject* object = eng::GameObject::Create("Targeting");
        targeting = object->AddComponent<game::EnemyAIMovement>();
    }

    game::ShipUnit* Ship(const std::string& name, Team team, Vec2 at) {
        return MakeShip(name, team, -1, at, true);
    }

    // Makes a new choice on each call. Tests set the random seed just before it, which makes every
    // draw repeatable.
    Vec2 Decide() { return targeting->CalculateMovementVector(AI(attacker)); }

    // Which of the targets a vector aims at: the one whose direction is closest in angle.
    game::ShipUnit* AimedAt(Vec2 v, const std::vector<game::ShipUnit*>& targets) {
        // The targeting returns only a vector, so the chosen target is read back from its
        // direction. Because aim is varied by a few degrees, the nearest angle is taken, which
        // works only while the targets lie well apart as seen from the attacker. An empty list
        // gives null.
        game::ShipUnit* best = nullptr;
        float bestAngle = 1e9f;
        const Vec2 from = attacker->transform().position();
        for (auto* t : targets) {
            const float a = Vec2::Angle(v, Vec2(t->transform().position()) - from);
            if (a < bestAngle) {
                bestAngle = a;
                best = t;
            }
        }
        return best;
    }

    void AddBorder(Vec2 center, Vec2 size) {
        eng::GameObject* wall = eng::GameObject::Create("Border");
        wall->transform().setPosition({center.x, center.y, 0});
        auto* box = wall->AddComponent<eng::BoxCollider2D>();
        box->setSize(size);
        // Only colliders in this list count for the border weight; a wall that is merely in the
        // world would not.
        targeting->gameBorders.emplace_back(box);
    }
};

TEST_F(TargetingTest, ShipsCloserThanTheMinimumDistanceAreNeverTargeted) {
    attacker = Ship("E", Team::Enemy, {0, 0});
    Ship("TooClose", Team::Ally, {0.5f, 0});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random::InitState(seed);
        // With the only ship too close, no target is left and a random move of length 0.5 is made.
        // The length is what shows it, since the direction is free.
        EXPECT_NEAR(Decide().Magnitude(), 0.5f, 1e-5);
    }
    EXPECT_TRUE(log.ContainsSubstring("usando movimiento aleatorio final"));
}

// The blocker stands halfway to one target and belongs to the attacker's own side. The other
// target has a free line, so it must be chosen for every one of the 50 seeds and not just more
// often.
TEST_F(TargetingTest, TheUnobstructedCloseTargetIsChosen) {
    attacker = Ship("E", Team::Enemy, {0, 0});
    game::ShipUnit* behind = Ship("Behind", Team::Ally, {0, 4});
    Ship("Blocker", Team::Enemy, {0, 2});
    game::ShipUnit* clear = Ship("Clear", Team::Ally, {4, 0});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random::InitState(seed);
        const Vec2 v = Decide();
        EXPECT_EQ(AimedAt(v, {behind, clear}), clear);
        // The aim may stray from the exact direction by at most angleVariation to either side. The
        // small extra allows for rounding.
        EXPECT_LE(Vec2::Angle(v, {1, 0}), targeting->angleVariation + 1e-3f);
        EXPECT_NEAR(v.Magnitude(), targeting->movementForceMultiplier, 1e-5);
    }
    EXPECT_TRUE(
        log.ContainsSubstring("[EnemyAIMovement] Barco aliado Blocker detectado "
                              "obstruyendo línea hacia Behind"));
}

TEST_F(TargetingTest, ATargetOnTheBorderIsChosenThreeTimesInFour) {
    attacker = Ship("E", Team::Enemy, {0, 0});
    // The wall is centred at 5 and is 2 high, so its lower edge is at 4, right where the target
    // stands. Distance 0 gives weight 3, while the target 8 units away gets 1, and 3 / (3 + 1) is
    // the expected 0.75.
    AddBorder({0, 5}, {40, 2});  // lower edge at y = 4
    game::ShipUnit* onBorder = Ship("OnBorder", Team::Ally, {0, 4});
    game::ShipUnit* inside = Ship("Inside", Team::Ally, {0, -4});
    EXPECT_FLOAT_EQ(targeting->GetBorderWeight({0, 4}), 3.0f);
    EXPECT_FLOAT_EQ(targeting->GetBorderWeight({0, -4}), 1.0f);
    int border = 0;
    for (int i = 0; i < kDraws; ++i) {
        // One seed per draw, so the share comes out the same on every run and a failure can be
        // repeated.
        eng::Random::InitState(1000 + i);
        border += AimedAt(Decide(), {onBorder, inside}) == onBorder ? 1 : 0;
    }
    EXPECT_NEAR(border / static_cast<double>(kDraws), 0.75, 0.07);
}

TEST_F(TargetingTest, WhenAllCloseTargetsAreObstructedOneOfTheThreeBestAlignedIsChosen) {
    attacker = Ship("E", Team::Enemy, {0, 0});
    // Each target has a blocker in its corridor, further off the line from T1 to T4.
    struct Lane {
        const char* target;
        Vec2 at;
        Vec2 blocker;
    };
    // The blockers stand 0, 0.25, 0.45 and 0.6 units off their lines. T4 is therefore the worst
    // aligned of the four and falls outside the best three.
    const Lane lanes[] = {{"T1", {4, 0}, {2, 0}},
                          {"T2", {0, 4}, {0.25f, 2}},
                          {"T3", {-4, 0}, {-2, 0.45f}},
                          {"T4", {0, -4}, {0.6f, -2}}};
    std::vector<game::ShipUnit*> targets;
    for (const Lane& lane : lanes) {
        targets.push_back(Ship(lane.target, Team::Ally, lane.at));
        Ship(std::string("Block-") + lane.target, Team::Enemy, lane.blocker);
    }
    // The test means nothing unless all four lanes count as blocked: a single free target would be
    // preferred and the fallback by alignment would not run.
    for (auto* t : targets) ASSERT_TRUE(targeting->IsTargetObstructed(*AI(attacker), *t));
    std::map<std::string, int> picks;
    for (int i = 0; i < kDraws; ++i) {
        eng::Random::InitState(5000 + i);
        ++picks[AimedAt(Decide(), targets)->gameObject().name()];
    }
    // T4 must not come up even once, while the other three share the draws evenly, whatever their
    // order of alignment.
    EXPECT_EQ(picks["T4"], 0);
    for (const char* name : {"T1", "T2", "T3"}) {
        EXPECT_NEAR(picks[name] / static_cast<double>(kDraws), 1.0 / 3.0, 0.07) << name;
    }
}

TEST_F(TargetingTest, BeyondDetectionRadiusTheFallbackAimsStraight) {
    // The target is 10 units away, outside the detection radius. A lateral attack would bend
    // towards the origin, so staying near the direction (1, 0) shows that the fallback leaves the
    // attack mode out.
    attacker = Ship("E", Team::Enemy, {0, 3});
    attacker->availableAttackModes = game::AttackMode::Lateral;  // ignored by the fallback
    Ship("Far", Team::Ally, {10, 3});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random::InitState(seed);
        const Vec2 v = Decide();
        EXPECT_LE(Vec2::Angle(v, {1, 0}), targeting->angleVariation + 1e-3f);
    }
    EXPECT_TRUE(log.ContainsSubstring("usando movimiento de respaldo inteligente hacia Far"));
}

TEST_F(TargetingTest, LateralAttacksComeInBetweenTheTargetAndTheOrigin) {
    attacker = Ship("E", Team::Enemy, {0, 3});
    attacker->availableAttackModes = game::AttackMode::Lateral;
    // With no random variation in the aim, the two angle limits below can be checked with only a
    // rounding margin.
    targeting->angleVariation = 0;
    Ship("Near", Team::Ally, {4, 3});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random::InitState(seed);
        const Vec2 v = Decide();
        // Between straight right (0°) and the origin's direction (-90°).
        const float angle = std::atan2(v.y, v.x) * eng::kRad2Deg;
        EXPECT_LE(angle, 1e-3f);
        EXPECT_GE(angle, -90.0f - 1e-3f);
    }
}

TEST_F(TargetingTest, BeginnerAboveTheMiddleMostlyDriftsDownwards) {
    attacker = Ship("E", Team::Enemy, {0, 3});
    Ship("Player", Team::Ally, {2, 0});
    targeting->SetBeginnerMode(true);
    EXPECT_TRUE(log.Contains("[EnemyAIMovement] Modo principiante activado"));
    // Counts the downward drifts. The length of the move tells which branch made it: 0.6 for the
    // drift, 0.4 for the conservative move.
    int pacifist = 0;
    for (int i = 0; i < kDraws; ++i) {
        eng::Random::InitState(9000 + i);
        const Vec2 v = Decide();
        if (std::fabs(v.Magnitude() - 0.6f) < 1e-4f) {
            ++pacifist;
            // The drift is not straight down but may lean up to 30 degrees to either side.
            EXPECT_LE(Vec2::Angle(v, {0, -1}), 30.0f + 1e-3f);
        } else {
            EXPECT_NEAR(v.Magnitude(), 0.4f, 1e-4f);  // the conservative move
        }
    }
    EXPECT_NEAR(pacifist / static_cast<double>(kDraws), 0.8, 0.06);
}

TEST_F(TargetingTest, MovesThatWouldLeaveTheAreaTurnToItsCentreAtHalfLength) {
    const Vec2 kept = targeting->EnsureValidGameAreaMovement({0, 0}, {0.6f, 0});
    EXPECT_EQ(kept, (Vec2{0.6f, 0}));
    // From 9.9 a move of 0.6 would end at 10.5, outside the area. It is replaced by a move towards
    // the centre with half the length, 0.3, and since the centre lies to the left, x is negative.
    const Vec2 turned = targeting->EnsureValidGameAreaMovement({9.9f, 0}, {0.6f, 0});
    EXPECT_NEAR(turned.x, -0.3f, 1e-5);
    EXPECT_NEAR(turned.y, 0.0f, 1e-5);
}

// A missing border list is logged but does no harm: both targets weigh 1, so each should get about
// half of the draws.
TEST_F(TargetingTest, WithoutBordersEveryWeightIsOneAndChoiceStillWorks) {
    attacker = Ship("E", Team::Enemy, {0, 0});
    game::ShipUnit* a = Ship("A", Team::Ally, {3, 0});
    game::ShipUnit* b = Ship("B", Team::Ally, {-3, 0});
    EXPECT_FLOAT_EQ(targeting->GetBorderWeight({0, 0}), 1.0f);
    EXPECT_TRUE(log.Contains("[EnemyAIMovement] gameBorders no está configurado"));
    int toA = 0;
    for (int i = 0; i < kDraws; ++i) {
        eng::Random::InitState(300 + i);
        toA += AimedAt(Decide(), {a, b}) == a ? 1 : 0;
    }
    EXPECT_NEAR(toA / static_cast<double>(kDraws), 0.5, 0.08);
}

// A launch whose predicted path runs over a cliff edge is dropped for the next target; when every
// target's launch would, the gentlest safe launch is taken.
TEST_F(TargetingTest, ALaunchEndingOverACliffGivesWayToTheNextTarget) {
    targeting->movementForceMultiplier = 7;  // the battle's setting: power follows the distance
    attacker = Ship("E", Team::Enemy, {0, 0});
    game::ShipUnit* edge = Ship("NearTheEdge", Team::Ally, {3, 0});
    game::ShipUnit* open = Ship("OpenWater", Team::Ally, {-3, 0.5f});
    // Builds a 2 by 6 trigger area and registers it as a hazard. Centred at x = 6 or -6, its near
    // side is at 5 or -5, about 2 units behind the target on that side. Being a trigger, it does
    // not stop a ship.
    auto cliff = [](const char* name, Vec2 at) {
        eng::GameObject* object = eng::GameObject::Create(name);
        object->transform().setPosition({at.x, at.y, 0});
        auto* area = object->AddComponent<eng::BoxCollider2D>();
        area->setSize({2, 6});
        area->setIsTrigger(true);
        game::HazardAreas::Register(area);
        return area;
    };
    eng::BoxCollider2D* east = cliff("EastEdge", {6, 0});
    rt.Step();

    // Without the check the computer goes for either, and half its launches at the one by the
    // edge carry it over.
    targeting->avoidHazards = false;
    int overTheEdge = 0;
    for (int i = 0; i < 100; ++i) {
        eng::Random::InitState(700 + i);
        const Vec2 v = Decide();
        if (AimedAt(v, {edge, open}) == edge) {
            EXPECT_TRUE(targeting->PredictLaunch(*AI(attacker), v).crossesHazard);
            ++overTheEdge;
        }
    }
    // Shows that the danger is real: without the check, more than a quarter of these seeds launch
    // over the edge. Otherwise the second half could pass without testing anything.
    EXPECT_GT(overTheEdge, 25);

    targeting->avoidHazards = true;
    // Cleared so that the message about the dropped launch can only come from the draws made with
    // the check on.
    log.Clear();
    for (int i = 0; i < 100; ++i) {
        // The same seeds as in the first half, so the switch is the only thing that differs
        // between the two runs.
        eng::Random::InitState(700 + i);
        const Vec2 v = Decide();
        EXPECT_EQ(AimedAt(v, {edge, open}), open);
        EXPECT_FALSE(targeting->PredictLaunch(*AI(attacker), v).crossesHazard);
    }
    EXPECT_TRUE(log.ContainsSubstring(
        "[EnemyAIMovement] Lanzamiento de E hacia NearTheEdge descartado: acabaría en un "
        "precipicio"));

    // Cliffs behind both: a softer launch that stays on the water.
    eng::BoxCollider2D* west = cliff("WestEdge", {-6, 0});
    rt.Step();
    for (int i = 0; i < 20; ++i) {
        eng::Random::InitState(900 + i);
        const Vec2 v = Decide();
        // The safe launch must still be a real move, at least 0.15 long; returning zero would also
        // avoid the cliffs but would not be a launch.
        EXPECT_GE(v.Magnitude(), 0.15f);
        EXPECT_FALSE(targeting->PredictLaunch(*AI(attacker), v).crossesHazard);
    }
    EXPECT_TRUE(log.ContainsSubstring("[EnemyAIMovement] E usando lanzamiento seguro"));
    // Registration goes through HazardAreas itself and not through the fixture, so the test takes
    // both areas out again to keep them from reaching later tests.
    game::HazardAreas::Unregister(east);
    game::HazardAreas::Unregister(west);
}

// Aimed launches drag for the target's distance: near targets get gentler shots, far ones
// stronger, never the full cap.
TEST_F(TargetingTest, LaunchPowerFollowsTheTargetsDistance) {
    targeting->movementForceMultiplier = 7;
    attacker = Ship("E", Team::Enemy, {0, 0});
    game::ShipUnit* target = Ship("T", Team::Ally, {2, 0});
    // Moves the one target and averages 50 choices. Each distance uses the same 50 seeds, so a
    // difference in the mean comes from the distance and not from luck.
    auto meanLength = [&](float distance) {
        target->transform().setPosition({distance, 0, 0});
        float sum = 0;
        for (int i = 0; i < 50; ++i) {
            eng::Random::InitState(40 + i);
            sum += Decide().Magnitude();
        }
        return sum / 50;
    };
    const float near = meanLength(2), middle = meanLength(4), far = meanLength(7.5f);
    EXPECT_LT(near, middle);
    EXPECT_LT(middle, far);
    // The launch factor is 10 and the cap 50: no aimed drag reaches 5.
    EXPECT_LT(far, 5.0f * targeting->maxAimedPower + 1e-4f);
    // Full power is a drag of 50 / 10 = 5 units. minAimedPower and maxAimedPower are shares of
    // that, so the mean has to lie between them.
    EXPECT_GT(near, 5.0f * targeting->minAimedPower - 1e-4f);
    // A middle target: enough to coast about the overshoot past it (damping 4, mass 1).
    EXPECT_NEAR(middle, 4.0f * (4.0f + targeting->aimOvershoot) / 10.0f, 0.2f);
}

TEST_F(TargetingTest, NoShipUnitOrNoShipGivesZero) {
    EXPECT_EQ(targeting->CalculateMovementVector(nullptr), Vec2{});
    // An object with a ShipAI but no ShipUnit. The result is zero, as for null, but here the log
    // names the object so that the wrong setup can be found.
    eng::GameObject* bare = eng::GameObject::Create("Bare");
    auto* ai = bare->AddComponent<game::ShipAI>();
    EXPECT_EQ(targeting->CalculateMovementVector(ai), Vec2{});
    EXPECT_TRUE(log.Contains("[EnemyAIMovement] Bare no tiene componente ShipUnit"));
}

// --------------------------------------------------------------------------- enemy turns

class EnemyTurnTest : public TurnsFixture {
  protected:
    void SetUp() override {
        SetPlays(3);
        MakeTurnManager();
        // Nobody plays the player's ships in these tests, so a very short limit makes their turns
        // run out at once and the enemy's turn comes round quickly.
        turns->turnTimeLimit = 0.1f;
    }
};

TEST_F(EnemyTurnTest, TheLaunchUsesExactlyTheTargetingVector) {
    MakeShip("A1", Team::Ally, 0, {-2, -2}, true);
    MakeShip("A2", Team::Ally, 1, {3, -1}, true);
    game::ShipUnit* e1 = MakeShip("E1", Team::Enemy, 1000, {0, 3}, true);
    int enemyLaunches = 0;
    // The comparison is made as the enemy's turn ends, while the last launch is still its own.
    // Turns of the other ships are skipped.
    turns->OnTurnEnded.Add([&](game::ShipUnit* ship) {
        if (ship != e1) return;
        ++enemyLaunches;
        EXPECT_EQ(turns->LastLaunchVector(), targeting->LastCalculatedVector());
        EXPECT_GE(turns->LastLaunchVector().Magnitude(), turns->dragDeadZone);
    });
    turns->StartTurnSystem();
    // Four enemy launches are awaited, so the vectors have to agree on repeated turns and not only
    // on the first.
    ASSERT_TRUE(rt.RunUntil([&] { return enemyLaunches >= 4; }, 120));
    EXPECT_TRUE(log.ContainsSubstring("[TurnManager] Simulación de drag completada"));
}

TEST_F(EnemyTurnTest, ATinyTargetingVectorIsReplacedByASmallRandomLaunch) {
    // Aimed moves now come out too short to count as a drag. Launching such a vector unchanged
    // would be no launch at all, so the turn manager puts in its own of length 0.3, which the
    // handler checks.
    targeting->movementForceMultiplier = 0.1f;  // below the dead zone
    MakeShip("A1", Team::Ally, 0, {-2, -2}, true);
    game::ShipUnit* e1 = MakeShip("E1", Team::Enemy, 1000, {0, 3}, true);
    bool launched = false;
    turns->OnTurnEnded.Add([&](game::ShipUnit* ship) {
        if (ship != e1) return;
        launched = true;
        EXPECT_NEAR(turns->LastLaunchVector().Magnitude(), 0.3f, 1e-5);
    });
    turns->StartTurnSystem();
    ASSERT_TRUE(rt.RunUntil([&] { return launched; }, 30));
    EXPECT_TRUE(log.Contains("[TurnManager] Vector de IA muy pequeño, usando fallback"));
}

}  // namespace
}  // namespace turns_test
