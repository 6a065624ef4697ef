// Drag-to-launch, ramming and the settle wait on the real frame loop and physics.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FloatingText.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/turns/AimPreview.h"
#include "game/turns/LaunchDragScript.h"
#include "tests/game/turns/TurnsFixture.h"

namespace turns_test {
namespace {

using eng::Vec2;
using game::Team;

// Fixture for launches made by finger or by direct call: one player ship and one enemy ship, with
// the turn system already running. Tests either play a scripted finger or call
// ApplyActionToActiveShip, then read the result back from the turn manager.
class LaunchTest : public TurnsFixture {
  protected:
    // The flag goes straight to TurnsFixture. It stays false for most launch tests;
    // ShownLaunchTest passes true because the aiming path needs drawn frames.
    explicit LaunchTest(bool drawn = false) : TurnsFixture(drawn) {}

    game::ShipUnit* player = nullptr;
    game::ShipUnit* enemy = nullptr;

    // Both ships exist before StartTurnSystem, and one frame runs before the check. The assert
    // matters because the tests below rely on the first turn being the player's.
    void SetUp() override {
        SetPlays(3);
        MakeTurnManager();
        player = MakeShip("Player", Team::Ally, 0, {-3, -3}, true);
        enemy = MakeShip("Enemy", Team::Enemy, 1000, {3, 3}, true);
        turns->StartTurnSystem();
        rt.Step();
        ASSERT_EQ(turns->CurrentActiveShip(), player);
    }

    eng::Rigidbody2D* Body(game::ShipUnit* unit) { return AI(unit)->Rigidbody(); }

    // A finger drag between two world points over a few frames.
    void Drag(Vec2 from, Vec2 to, int frames = 5) {
        // The script spreads the touch over several frames, so the helper runs frames until it is
        // done, for at most 2 seconds. The extra frame after that lets the turn code act on the
        // release before a test looks at the result.
        script->Drag(ToScreen(from), ToScreen(to), frames);
        rt.RunUntil([&] { return script->Done(); }, 2);
        rt.Step();
    }
};

TEST_F(LaunchTest, ATenUnitPullLaunchesWithTheCappedImpulse) {
    // The launch vector is the start of the pull minus its end: (0, 0) - (-10, 0) = (10, 0). At 10
    // impulse per unit that would be 100, so the cap of 50 decides the strength and only the
    // direction survives.
    Drag({0, 0}, {-10, 0});
    ASSERT_TRUE(turns->IsReplayingAction());
    EXPECT_NEAR(turns->LastLaunchVector().x, 10.0f, 1e-3);
    const Vec2 impulse = turns->LastLaunchImpulse();
    EXPECT_FLOAT_EQ(impulse.Magnitude(), 50.0f);
    EXPECT_NEAR(impulse.y, 0.0f, 1e-3);
    EXPECT_GT(Body(player)->velocity().x, 0.0f);  // away from the pull
    EXPECT_FALSE(turns->IsWaitingForInput());
    EXPECT_EQ(game::ShipAI::currentAttacker.Get(), AI(player));
}

// Holds one drag open across three stages: a weak pull, a stronger pull and the release. Both
// lines must be hidden before the drag and hidden again after it.
TEST_F(LaunchTest, WhileDraggingTheLinesShowThePullAndTheShipsAimByStrength) {
    eng::LineRenderer* drag = turns->dragLine.Get();
    ASSERT_NE(drag, nullptr);
    eng::GameObject* aimObject = AI(player)->targetLine.Get();
    ASSERT_NE(aimObject, nullptr);
    auto* aim = aimObject->GetComponent<eng::LineRenderer>();
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(drag->enabled());
    EXPECT_FALSE(aimObject->activeSelf());

    // Reads the line's two end points anew on each call, so the same lambda measures the weak pull
    // and later the strong one.
    auto aimLength = [&] { return Vec2(aim->GetPosition(1) - aim->GetPosition(0)).Magnitude(); };
    // There is no Release here, so the drag stays open when the script runs out and the lines can
    // be inspected in mid-pull.
    script->Press(ToScreen({0, 0})).MoveTo(ToScreen({0, -1}), 3);
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    ASSERT_TRUE(turns->IsDragging());
    EXPECT_TRUE(drag->enabled());
    EXPECT_NEAR(drag->GetPosition(0).y, 0.0f, 1e-3);
    EXPECT_NEAR(drag->GetPosition(1).y, -1.0f, 1e-3);
    EXPECT_TRUE(aimObject->activeInHierarchy());
    // From the ship, away from the finger.
    EXPECT_NEAR(aim->GetPosition(0).x, -3.0f, 1e-3);
    EXPECT_NEAR(aim->GetPosition(0).y, -3.0f, 1e-3);
    EXPECT_GT(aim->GetPosition(1).y, aim->GetPosition(0).y);
    const float weak = aimLength();
    EXPECT_GT(weak, 0.1f);

    // The same finger goes on from 1 unit of pull to 4. The ship's line must more than double,
    // which shows that its length follows the strength and not just the direction.
    script->MoveTo(ToScreen({0, -4}), 3);
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_GT(aimLength(), weak * 2);

    script->Release();
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_TRUE(turns->IsReplayingAction());
    EXPECT_FALSE(drag->enabled());
    EXPECT_FALSE(aimObject->activeSelf());
}

// Uses the plain fixture, where drawing is off. The drag itself still works, so the missing path
// comes from the lack of drawn frames and not from a cancelled pull.
TEST_F(LaunchTest, AimingWhereNothingIsDrawnPredictsNoPath) {
    script->Press(ToScreen({0, 0})).MoveTo(ToScreen({0, -3}), 3);
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    ASSERT_TRUE(turns->IsDragging());
    EXPECT_FALSE(turns->aimPreview->PathShown());
    EXPECT_EQ(turns->aimPreview->VisibleDots(), 0);
}

// The aiming path is worked out only where frames are drawn.
class ShownLaunchTest : public LaunchTest {
  protected:
    ShownLaunchTest() : LaunchTest(true) {}
};

// While the player pulls, a dotted path runs to where the ship will stop and the power shows as a
// number; a pull back inside the ring at the start point cancels, and a tap on one of the
// player's other ships says which ship's turn it is.
TEST_F(ShownLaunchTest, AimingShowsThePredictedPathThePowerAndTheCancelRing) {
    game::AimPreview* preview = turns->aimPreview.Get();
    ASSERT_NE(preview, nullptr);
    // A pull of 0.3 units is a live drag but still too short to launch, so no path may appear yet.
    script->Press(ToScreen({0, 0})).MoveTo(ToScreen({0, -0.3f}), 2);
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_FALSE(preview->PathShown()) << "still inside the cancel ring";

    script->MoveTo(ToScreen({0, -3}), 3);  // 3 units: 30 of the largest 50
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    ASSERT_TRUE(preview->PathShown());
    EXPECT_GT(preview->VisibleDots(), 5);
    // The readout is the share of the largest impulse: 3 units times 10 is 30, and 30 / 50 = 60%.
    EXPECT_EQ(preview->ReadoutText(), "60%");

    // Back inside the ring and let go: nothing is launched, the turn stays.
    script->MoveTo(ToScreen({0, -0.2f}), 3).Release();
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_FALSE(turns->IsReplayingAction());
    EXPECT_TRUE(turns->IsWaitingForInput());
    EXPECT_FALSE(preview->PathShown());
    // Letting go inside the ring takes the same cancel route as a pull that was too short from the
    // start, hence the same log message as in the short-pull test.
    EXPECT_TRUE(log.Contains("[TurnManager] Drag cancelado - muy corto"));

    // This ship joins after the turn system has started, and the active ship must stay the same.
    // It gives the tap below something to land on that is not the ship to play.
    game::ShipUnit* other = MakeShip("Other", Team::Ally, 1, {2, -3}, true);
    rt.Step();
    // The finger moves only 0.05 units, so this counts as a tap and not as a pull.
    Drag({2, -3}, {2.05f, -3}, 2);  // a tap on a ship that is not the one to play
    bool said = false;
    // The hint is a separate object in the world, so the test looks through all floating texts
    // instead of asking the turn manager.
    for (auto* text : eng::World::FindObjectsOfType<eng::FloatingText>())
        said = said || text->text() == "This ship's turn";
    EXPECT_TRUE(said);
    EXPECT_EQ(turns->CurrentActiveShip(), player);
    (void)other;
}

TEST_F(LaunchTest, AShortPullKeepsTheTurnAndTheClock) {
    // Taken before the drag, so the later comparison can tell a clock that kept running from one
    // that the cancelled pull had started again.
    const float before = turns->CurrentTurnTimeRemaining();
    // The pull is about 0.07 units long (0.05 on each axis), too short to become a launch.
    Drag({1, 1}, {1.05f, 1.05f}, 3);  // under the dead zone
    EXPECT_TRUE(log.Contains("[TurnManager] Drag cancelado - muy corto"));
    EXPECT_TRUE(turns->IsWaitingForInput());
    EXPECT_FALSE(turns->IsReplayingAction());
    EXPECT_TRUE(turns->IsTurnTimerActive());
    rt.Step(10);
    EXPECT_LT(turns->CurrentTurnTimeRemaining(), before);
    EXPECT_EQ(turns->CurrentActiveShip(), player);
    EXPECT_EQ(Body(player)->velocity(), Vec2{});
}

// A touch that the system cancels is handled like a release: the pull to (0, -2) is long enough,
// so it launches with (0, 2) instead of being thrown away.
TEST_F(LaunchTest, ACancelledTouchLaunchesWhenLongEnough) {
    script->Press(ToScreen({0, 0})).MoveTo(ToScreen({0, -2}), 3).Cancel();
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_TRUE(turns->IsReplayingAction());
    EXPECT_NEAR(turns->LastLaunchVector().y, 2.0f, 1e-3);
}

TEST_F(LaunchTest, OnlyTheFirstFingerDrags) {
    // The two fingers overlap in time. Finger 0 pulls to (-3, 0) and should give (3, 0); finger 1
    // moves from (4, 4) to (4, -4) and would give (0, 8) if it were followed, so the checks below
    // tell them apart.
    script->Press(ToScreen({0, 0}), 0)
        .Press(ToScreen({4, 4}), 1)
        .MoveTo(ToScreen({-3, 0}), 3, 0)
        .MoveTo(ToScreen({4, -4}), 3, 1)
        .Release(0)
        .Release(1);
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_NEAR(turns->LastLaunchVector().x, 3.0f, 1e-3);
    EXPECT_NEAR(turns->LastLaunchVector().y, 0.0f, 1e-3);
}

TEST_F(LaunchTest, TheVisualFacesTheLaunchDirectionAndKeepsIt) {
    eng::Transform* visual = AI(player)->Visual();
    ASSERT_NE(visual, nullptr);
    script->Press(ToScreen({0, 0})).MoveTo(ToScreen({0, 2}), 4);  // pull up: launch down
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    // atan2(-1, 0) + 90 = 0 degrees: the bow (local -Y) points down.
    auto heading = [&] {
        // Brings the angle into the range -180 to 180. A heading a hair below zero may read as
        // 359.8, which would miss the tolerance around 0; here it becomes -0.2.
        float z = visual->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    EXPECT_NEAR(heading(), 0.0f, 0.5f);
    // The second heading check comes after the release, when the ship is already moving, so the
    // visual must not snap back once the drag is over.
    script->Release();
    rt.Step(3);
    EXPECT_NEAR(heading(), 0.0f, 0.5f);
    EXPECT_TRUE(turns->IsReplayingAction());
}

TEST_F(LaunchTest, FingersAreIgnoredDuringEnemyTurns) {
    // A direct call spends the player's turn without a scripted finger, so the drag below is the
    // first touch the turn manager sees.
    turns->ApplyActionToActiveShip({0.2f, 0});  // the player's turn is spent
    ASSERT_TRUE(RunTurns(2, 20));
    ASSERT_EQ(turns->CurrentActiveShip(), enemy);
    // If this finger were accepted it would launch with (3, 0), the value the last check rules
    // out. A rejected touch must not log a cancelled drag either, since no drag began.
    Drag({0, 0}, {-3, 0});
    // The enemy's own acted-out drag is what launches it, not the finger.
    EXPECT_FALSE(log.ContainsSubstring("Drag cancelado"));
    EXPECT_NE(turns->LastLaunchVector(), (Vec2{3, 0}));
}

// --------------------------------------------------------------------------- settle wait

TEST_F(LaunchTest, SettleWaitEndsAtTheFirstCheckWhenEverythingRests) {
    // With everything at rest the wait is the initial 1.0 s plus one check interval of 0.5 s, 1.5
    // s in all. The limit of 15 s is set far away so that it cannot be what ends the turn.
    turns->initialWaitTime = 1.0f;
    turns->velocityCheckInterval = 0.5f;
    turns->maxWaitTime = 15.0f;
    const double launchedAt = eng::Time::time();
    turns->ApplyActionToActiveShip({0.1f, 0});  // a nudge that stops at once
    ASSERT_TRUE(rt.RunUntil([&] { return !turns->IsReplayingAction(); }, 20));
    EXPECT_NEAR(eng::Time::time() - launchedAt, 1.5, 2.0 / 60.0);
    // The logged time leaves out the initial wait: 0.5 s and one check, although 1.5 s have passed
    // since the launch.
    EXPECT_TRUE(
        log.ContainsSubstring("[TurnManager] ¡Física estabilizada! Finalizando turno tras "
                              "0.5s y 1 comprobaciones"));
}

// The limit is counted from the end of the initial wait, so the turn ends after 1 + 3 = 4 seconds
// and not after 3.
TEST_F(LaunchTest, SettleWaitGivesUpAtMaxWaitTime) {
    turns->initialWaitTime = 1.0f;
    turns->velocityCheckInterval = 0.5f;
    turns->maxWaitTime = 3.0f;
    // A ship that never stops: no damping, drifting slowly.
    Body(enemy)->setLinearDamping(0);
    // Faster than the 0.1 limit for rest and never slowed down, so each check finds this ship
    // moving and only the time limit can end the turn.
    Body(enemy)->setVelocity({0.3f, 0});
    const double launchedAt = eng::Time::time();
    turns->ApplyActionToActiveShip({0.2f, 0});
    ASSERT_TRUE(rt.RunUntil([&] { return !turns->IsReplayingAction(); }, 20));
    EXPECT_NEAR(eng::Time::time() - launchedAt, 4.0, 2.0 / 60.0);
    EXPECT_TRUE(
        log.Contains("[TurnManager] Timeout alcanzado (3s) - finalizando turno por seguridad"));
    EXPECT_TRUE(log.ContainsSubstring("Enemy aún se mueve: 0.300 > 0.100"));
}

// Guards the feel of the game: a full-strength shot has to drop to the settle wait's rest limit of
// 0.1 in under 3 seconds, well before the 15 second limit used above.
TEST_F(LaunchTest, ALaunchedShipComesToRestWithinAFewSeconds) {
    turns->ApplyActionToActiveShip({10, 0});  // full strength
    const double launchedAt = eng::Time::time();
    ASSERT_TRUE(rt.RunUntil([&] { return Body(player)->velocity().Magnitude() <= 0.1f; }, 10));
    EXPECT_LT(eng::Time::time() - launchedAt, 3.0);
}

// --------------------------------------------------------------------------- ramming

class RamTest : public TurnsFixture {
  protected:
    // Makes no ships and does not start the turns. Each ram test places its own ships first and
    // then calls StartTurnSystem.
    void SetUp() override {
        SetPlays(3);
        MakeTurnManager();
    }

    // The knockback figure of the ram log line of `ship`.
    static std::optional<float> LoggedKnockback(const eng::LogCapture& log) {
        // Kept static so that the pattern is compiled once. The first matching record wins, and a
        // log without a ram line gives nullopt, which callers must check before reading the value.
        static const std::regex line(R"(Knockback: ([0-9.]+) \(velocidad)");
        for (auto& r : log.Records()) {
            std::smatch m;
            if (std::regex_search(r.message, m, line)) return std::stof(m[1]);
        }
        return std::nullopt;
    }
};

// The two ships have different melee damage, 25 and 40, so the result shows whose figure was used:
// the enemy drops from 100 to 75 and the player keeps all 100.
TEST_F(RamTest, ALaunchedPlayerShipDamagesOnlyTheEnemyByItsMeleeDamage) {
    game::ShipUnit* player = MakeShip("Player", Team::Ally, 0, {0, -2}, true, 25);
    game::ShipUnit* enemy = MakeShip("Enemy", Team::Enemy, 1000, {0, 1}, true, 40);
    turns->StartTurnSystem();
    rt.Step();
    turns->ApplyActionToActiveShip({0, 3});  // straight at the enemy
    ASSERT_TRUE(rt.RunUntil([&] { return AI(enemy)->CurrentHealth() < 100; }, 2));
    EXPECT_EQ(AI(enemy)->CurrentHealth(), 75);
    // Half a second more, so that damage to the rammer arriving after the first contact would also
    // show up.
    rt.Step(30);
    EXPECT_EQ(AI(player)->CurrentHealth(), 100);
    EXPECT_TRUE(log.ContainsSubstring("[ShipAI] Usando MeleeDamage: 25 del atacante Player"));
    const std::optional<float> k = LoggedKnockback(log);
    ASSERT_TRUE(k.has_value());
    // The knockback is the impact speed held between 4 and 12. The exact speed depends on the
    // physics, so only the limits are checked here.
    EXPECT_GE(*k, 4.0f);
    EXPECT_LE(*k, 12.0f);
    // Pushed away from the rammer: up the field.
    EXPECT_GT(AI(enemy)->Rigidbody()->velocity().y, 0.0f);
}

// Contacts are handed in directly and the ships stand 10 units apart, so the test alone decides
// when a hit happens. The enemy loses 10 per counted hit: 100, 90, then 80.
TEST_F(RamTest, ContactsWithinTheHitWindowAreIgnoredEntirely) {
    game::ShipUnit* player = MakeShip("Player", Team::Ally, 0, {0, -5}, true, 10);
    game::ShipUnit* enemy = MakeShip("Enemy", Team::Enemy, 1000, {0, 5}, true);
    turns->StartTurnSystem();
    rt.Step();
    eng::Collision2D contact;
    contact.gameObject = &player->gameObject();
    contact.relativeVelocity = {0, 6};
    AI(enemy)->OnCollisionEnter2D(contact);
    EXPECT_EQ(AI(enemy)->CurrentHealth(), 90);
    const Vec2 pushed = AI(enemy)->Rigidbody()->velocity();
    EXPECT_NEAR(pushed.Magnitude(), 6.0f, 1e-3);  // k = v when v is within 4..12, mass 1
    log.Clear();
    AI(enemy)->OnCollisionEnter2D(contact);  // same instant
    rt.Step(3);                              // 0.05 s later
    AI(enemy)->OnCollisionEnter2D(contact);
    EXPECT_EQ(AI(enemy)->CurrentHealth(), 90);
    // An ignored contact must stop before the impact is worked out and logged, not merely skip the
    // damage.
    EXPECT_FALSE(log.ContainsSubstring("impactVelocity"));
    // Now 3 + 4 = 7 frames, about 0.117 s, have passed since the counted hit, but only 4 frames
    // since the last ignored one. The hit counts, so ignored contacts do not start the window
    // again.
    rt.Step(4);  // past 0.1 s
    AI(enemy)->OnCollisionEnter2D(contact);
    EXPECT_EQ(AI(enemy)->CurrentHealth(), 80);
}

// Both ships in the contact are enemies, so only the push applies. E2 lies to the right of E1, so
// the push goes left; the speed of 20 is cut to 12, and with mass 1 the velocity becomes -12.
TEST_F(RamTest, ShipsOfOneSidePushApartWithoutDamage) {
    game::ShipUnit* player = MakeShip("Player", Team::Ally, 0, {-6, -5}, true);
    game::ShipUnit* e1 = MakeShip("E1", Team::Enemy, 1000, {0, 0}, true);
    game::ShipUnit* e2 = MakeShip("E2", Team::Enemy, 1001, {2, 0}, true);
    (void)player;
    turns->StartTurnSystem();
    rt.Step();
    eng::Collision2D contact;
    contact.gameObject = &e2->gameObject();
    contact.relativeVelocity = {-20, 0};  // fast: the push is capped at 12
    AI(e1)->OnCollisionEnter2D(contact);
    EXPECT_EQ(AI(e1)->CurrentHealth(), 100);
    EXPECT_NEAR(AI(e1)->Rigidbody()->velocity().x, -12.0f, 1e-3);  // away from E2
}

// It is the player's turn and the contact is reported to the player's own ship. Whoever is acting
// may ram without being hurt, even though the other ship is an enemy.
TEST_F(RamTest, TheActingSideTakesNoRamDamage) {
    game::ShipUnit* player = MakeShip("Player", Team::Ally, 0, {0, -5}, true);
    game::ShipUnit* enemy = MakeShip("Enemy", Team::Enemy, 1000, {0, 5}, true);
    turns->StartTurnSystem();
    rt.Step();
    eng::Collision2D contact;
    contact.gameObject = &enemy->gameObject();
    contact.relativeVelocity = {0, 3};
    AI(player)->OnCollisionEnter2D(contact);
    EXPECT_EQ(AI(player)->CurrentHealth(), 100);
    EXPECT_TRUE(game::ShipAI::IsShipFromActiveTeam(AI(player)));
    EXPECT_FALSE(game::ShipAI::IsShipFromActiveTeam(AI(enemy)));
}

// Runs without the fixture, so it builds its own runtime first and tests a single ship with no
// turn manager.
TEST(ShipAIHealth, DamageClampsMaximumHasAFloorAndSmokeStartsAtHalf) {
    test::TestRuntime rt;
    eng::GameObject* object = eng::GameObject::Create("Ship");
    auto parts = game::AddShipBody(*object, game::art::HullStyle{}, 2);
    eng::GameObject* smokeObject = eng::GameObject::Create("Smoke", &object->transform());
    auto* smoke = smokeObject->AddComponent<eng::ParticleSystem>();
    // The smoke must be silent at the start, so that any emission seen later can only come from
    // the ship's damage.
    smoke->main.playOnAwake = false;
    smoke->Stop();
    parts.ai->shipDamaged = smoke;
    rt.Step();
    game::ShipAI& ai = *parts.ai;
    ai.SetMaxHealth(0, true);
    EXPECT_EQ(ai.MaxHealth(), 1);
    // Passing true also refills the health. It stood at 1 at most after the call above, yet it
    // reads 100 after the negative hit.
    ai.SetMaxHealth(100, true);
    ai.TakeDamage(-50, {}, 0);  // a negative hit cannot overheal
    EXPECT_EQ(ai.CurrentHealth(), 100);
    // Leaves 51 of 100, one point above half, so there is no smoke yet. The next point reaches
    // exactly 50, and half itself already counts.
    ai.TakeDamage(49, {}, 0);
    EXPECT_FALSE(smoke->isEmitting());
    ai.TakeDamage(1, {}, 0);  // exactly half
    EXPECT_TRUE(smoke->isEmitting());
    // Below, inside and above the range: 0 is raised to 4, 7.5 passes unchanged and 30 is cut to
    // 12.
    EXPECT_EQ(ai.KnockbackForSpeed(0), 4.0f);
    EXPECT_EQ(ai.KnockbackForSpeed(7.5f), 7.5f);
    EXPECT_EQ(ai.KnockbackForSpeed(30), 12.0f);
}

}  // namespace
}  // namespace turns_test

namespace turns_test {
namespace {

// Checks the helper that works backwards from a wanted launch vector to a finger path, so the
// launch goes through the same touch handling as a real drag.
TEST_F(LaunchTest, AScriptedFingerDragLaunchesThroughTheTouchPath) {
    const Vec2 wanted{1.5f, 2.0f};
    ASSERT_TRUE(game::ScriptLaunchDrag(*script, *turns, wanted, 8));
    // Three frames into a drag of 8, the finger is still down, so the turn manager must report a
    // drag in progress.
    rt.Step(3);
    EXPECT_TRUE(turns->IsDragging());  // the drag line and heading follow the finger
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    ASSERT_TRUE(turns->IsReplayingAction());
    EXPECT_NEAR(turns->LastLaunchVector().x, wanted.x, 1e-3);
    EXPECT_NEAR(turns->LastLaunchVector().y, wanted.y, 1e-3);

    // A pull far longer than the screen still launches at full strength in its direction.
    ASSERT_TRUE(RunTurns(3, 30));
    ASSERT_EQ(turns->CurrentActiveShip(), player);
    // A pull for 100 units cannot fit on the screen, so the exact vector is not compared. It only
    // has to keep its direction and reach the 5 units that give the full impulse of 50.
    ASSERT_TRUE(game::ScriptLaunchDrag(*script, *turns, {0, -100}, 8));
    rt.RunUntil([&] { return script->Done(); }, 2);
    rt.Step();
    EXPECT_FLOAT_EQ(turns->LastLaunchImpulse().Magnitude(), 50.0f);
    EXPECT_NEAR(turns->LastLaunchImpulse().x, 0.0f, 0.01f);
    EXPECT_LT(turns->LastLaunchImpulse().y, 0.0f);
}

}  // namespace
}  // namespace turns_test
