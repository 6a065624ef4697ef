// Cannons and their balls: the grace time on the own hull, silent removal on the own side later,
// one hit on the first enemy, and the broadside that fires outward when the window ends or the
// ship dies.
#include <cmath>

#include "game/weapons/CannonBall.h"
#include "game/weapons/CannonDelayed.h"
#include "game/weapons/CannonShooter2D.h"
#include "game/weapons/WeaponTemplates.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using eng::Vec2;
using game::CannonBall;
using game::CannonDelayed;
using game::CannonShooter2D;

namespace {

// Fire launches a ball directly, without mounting a weapon, for tests about the ball alone. Tests
// about aiming or timing mount a real cannon on a ship instead.
class CannonTest : public WeaponsFixture {
  protected:
    // A ball at `from` flying along `direction`, fired by a ship of `side`.
    CannonBall* Fire(Vec2 from, Vec2 direction, float speed, const char* side, int damage = 25) {
        eng::GameObject* muzzle = eng::GameObject::Create("Muzzle");
        muzzle->transform().setPosition({from.x, from.y, 0});
        // The firer is parked far from the action: the ball needs it for its side, but its hull
        // must not get in the way.
        TestShip firer = MakeShip("Firer", side, {50, 50});
        eng::GameObject* ball =
            game::LaunchCannonBall(*game::WeaponTemplates::CannonBall(), muzzle->transform(),
                                   direction, speed, damage, firer.ai);
        return ball->GetComponent<CannonBall>();
    }
};

TEST_F(CannonTest, BallPassesItsOwnHullDuringTheGraceTime) {
    TestShip own = MakeShip("Gunboat", "Ally", {0, 0});
    TestShip enemy = MakeShip("Enemy", "Enemy", {3, 0});
    CannonShooter2D* gun = AddWeapon<CannonShooter2D>(own, 4.0f, [](CannonShooter2D& g) {
        g.projectileTemplate = game::WeaponTemplates::CannonBall();
    });
    rt.Step();
    Launch(own);
    ASSERT_TRUE(rt.RunUntil([&] { return enemy.health() < 100; }, 1.0));
    // This line shows that the ball did touch its own hull and was let through, rather than
    // starting outside it.
    EXPECT_TRUE(log.ContainsSubstring("[CannonBall] Auto-impacto evitado con Gunboat"));
    EXPECT_EQ(own.health(), 100);
    EXPECT_EQ(enemy.health(), 75);
    EXPECT_GT(enemy.velocity().x, 0.0f) << "pushed along the shot";
    // The enemy lies straight along x, so the aimed direction is close to (1, 0).
    EXPECT_NEAR(gun->LastShotDirection().x, 1.0f, 1e-3f);
    EXPECT_TRUE(gun->IsOnCooldown());
}

TEST_F(CannonTest, BallMeetingItsOwnSideAfterTheGraceTimeVanishesSilently) {
    TestShip friendShip = MakeShip("Friend", "Ally", {0, 0});
    CannonBall* ball = Fire({-3, 0}, {1, 0}, 5.0f, "Ally");  // arrives after ~0.5 s
    // The ball is destroyed during the run, so its end is watched through a Ref; the raw pointer
    // must not be used after that.
    eng::Ref<CannonBall> ref = ball;
    ASSERT_TRUE(rt.RunUntil([&] { return !ref.Alive(); }, 1.5));
    EXPECT_EQ(friendShip.health(), 100);
    EXPECT_LT(friendShip.velocity().Magnitude(), 1e-4f);
    // During the grace time the ball would log this and fly on. Its absence shows that the ball
    // was removed by the later rule.
    EXPECT_FALSE(log.ContainsSubstring("Auto-impacto evitado"));
}

// The ball either disappears with its first hit or flies on; in both cases the second ship must
// stay unhurt.
struct FirstHitCase {
    const char* name;
    bool destroyOnAnyHit;
    bool aliveAfter;
};

class FirstHitTest : public CannonTest, public ::testing::WithParamInterface<FirstHitCase> {};

TEST_P(FirstHitTest, OnlyTheFirstEnemyIsHitAndOnlyOnce) {
    const FirstHitCase& c = GetParam();
    TestShip first = MakeShip("First", "Enemy", {2, 0});
    TestShip second = MakeShip("Second", "Enemy", {4, 0});
    // A light ship would be pushed along by the hit, which could change what the ball meets next.
    first.body->setMass(1000);  // stays in the line of fire
    CannonBall* ball = Fire({-1, 0}, {1, 0}, 12.0f, "Ally", 30);
    // Set after launch but before the first step, so it is in force before the ball can touch
    // anything.
    ball->destroyOnAnyHit = c.destroyOnAnyHit;
    eng::Ref<CannonBall> ref = ball;
    // At 12 units a second a ball that is kept has time to pass both ships, at 2 and 4, so the
    // unhurt second ship shows that its one hit was spent.
    rt.RunSeconds(1.0);
    EXPECT_EQ(first.health(), 70);
    EXPECT_EQ(second.health(), 100);
    EXPECT_EQ(ref.Alive(), c.aliveAfter);
    EXPECT_EQ(LogCount("[CannonBall] Impacto en"), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstHit, FirstHitTest,
                         ::testing::Values(FirstHitCase{"destroyed_on_hit", true, false},
                                           FirstHitCase{"kept_after_hit", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CannonTest, BallPassesRocksAndOtherBodies) {
    eng::GameObject* rock = eng::GameObject::Create("Rock");
    // The rock has a collider but no ship behind it. It must neither stop the ball nor use up its
    // hit, so the enemy still takes the default 25.
    rock->AddComponent<eng::CircleCollider2D>()->setRadius(0.5f);
    TestShip enemy = MakeShip("Enemy", "Enemy", {3, 0});
    Fire({-2, 0}, {1, 0}, 10.0f, "Ally");
    rt.RunSeconds(1.0);
    EXPECT_EQ(enemy.health(), 75);
}

TEST_F(CannonTest, AimedCannonWithoutProjectileCannotShoot) {
    TestShip own = MakeShip("Gunboat", "Ally", {0, 0});
    // No setup function is given, so the projectile stays unset. That is reported when the weapon
    // is added, and activating it later does not make it able to shoot.
    CannonShooter2D* gun = AddWeapon<CannonShooter2D>(own, 4.0f);
    EXPECT_TRUE(log.Contains("[CannonShooter2D] projectileTemplate no asignado en Weapon_Gunboat"));
    gun->Activate();
    EXPECT_FALSE(gun->CanShoot());
}

struct BroadsideCase {
    const char* name;
    double killAt;  // seconds after launch the ship dies; negative: it lives
    double shotAt;  // seconds after launch the ball leaves
};

class BroadsideTest : public CannonTest, public ::testing::WithParamInterface<BroadsideCase> {};

TEST_P(BroadsideTest, FiresOnceOutwardFromTheHullAfterTheWindowOrDeath) {
    const BroadsideCase& c = GetParam();
    TestShip own = MakeShip("Frigate", "Ally", {0, 0});
    CannonDelayed* gun = AddWeapon<CannonDelayed>(
        own, 0.3f,
        [](CannonDelayed& g) { g.projectileTemplate = game::WeaponTemplates::CannonBall(); },
        {0.3f, 0.4f});
    MakeShip("Enemy", "Enemy", {0.5f, 1.2f});  // inside its area: ignored
    rt.Step();
    const double launched = eng::Time::time();
    Launch(own, 2.0f);
    if (c.killAt >= 0) {
        RunUntilTime(launched + c.killAt);
        // Far more than the ship's health, so it dies at once. The weapon closes its window and
        // arms the shot within this call, before another step runs.
        own.ai->TakeDamage(1000, {}, 0);
        EXPECT_FALSE(gun->IsActive());
        EXPECT_TRUE(gun->HasTriggeredCannon());
    }
    // The two checks enclose the moment of firing: no ball 0.02 s before it, exactly one 0.03 s
    // after it.
    RunUntilTime(launched + c.shotAt - 0.02);
    EXPECT_EQ(CountLive<CannonBall>(), 0);
    RunUntilTime(launched + c.shotAt + 0.03);
    auto balls = eng::World::FindObjectsOfType<CannonBall>();
    ASSERT_EQ(balls.size(), 1u);
    // The cannon sits at (0.3, 0.4), a distance of 0.5 from the centre, so the outward direction
    // is (0.6, 0.8). At speed 15 that gives a velocity of (9, 12).
    const Vec2 v = balls[0]->Body()->velocity();
    EXPECT_NEAR(v.x, 15.0f * 0.6f, 0.2f) << "from the ship's centre through the cannon";
    EXPECT_NEAR(v.y, 15.0f * 0.8f, 0.2f);
    // Runs beyond the normal window end at 2.0 s in both cases, so a ship that died early is shown
    // not to fire a second time when its window would have closed.
    RunUntilTime(launched + 3.0);
    EXPECT_EQ(LogCount("disparó cañonazo"), 1);
    EXPECT_FALSE(gun->HasTriggeredCannon());
}

INSTANTIATE_TEST_SUITE_P(Broadsides, BroadsideTest,
                         ::testing::Values(BroadsideCase{"window_end", -1, 2.2},
                                           BroadsideCase{"ship_dies", 0.5, 0.7}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no offset from the centre there is no outward direction, so the ball is still created but
// stays at rest.
TEST_F(CannonTest, BroadsideAtTheShipsCentreFiresWithNoVelocity) {
    TestShip own = MakeShip("Frigate", "Ally", {0, 0});
    CannonDelayed* gun = AddWeapon<CannonDelayed>(own, 0.3f, [](CannonDelayed& g) {
        g.projectileTemplate = game::WeaponTemplates::CannonBall();
        // Without the delay the shot comes as soon as the 0.1 s window closes, well within the 0.2
        // s run.
        g.cannonDelay = 0;
    });
    gun->ActivateForWindow(0.1f);
    rt.RunSeconds(0.2);
    auto balls = eng::World::FindObjectsOfType<CannonBall>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_LT(balls[0]->Body()->velocity().Magnitude(), 1e-4f);
}

}  // namespace
