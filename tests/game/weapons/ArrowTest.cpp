// Archers: listing enemies in range, the fire interval and cap, homing, and landing on the last
// known point when the target is gone.
#include <fmt/format.h>

#include "game/weapons/Arrow.h"
#include "game/weapons/ArrowShooter.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using eng::Vec2;
using game::Arrow;
using game::ArrowShooter;

namespace {

// An arrow template flying at `speed`, registered under its own name.
const eng::ObjectTemplate* ArrowOfSpeed(float speed) {
    // The speed is part of the name, for example "TestArrow_0.5", so templates of different speeds
    // can be registered side by side.
    const std::string name = fmt::format("TestArrow_{}", speed);
    // The builder is kept with the template and runs after this function has returned, so it must
    // hold speed by copy.
    eng::World::RegisterTemplate({name, [speed](eng::GameObject& root) {
                                      auto* arrow = root.AddComponent<Arrow>();
                                      arrow->moveSpeed = speed;
                                      // Hits do not push, so targets stay in range.
                                      arrow->knockbackForce = 0;
                                  }});
    return eng::World::FindTemplate(name);
}

// Supplies an allied ship at the origin and a count of the shots fired by the weapon that Archers
// mounts on it. Tests place enemies along the x axis, inside or outside the detection radius.
class ArrowTest : public WeaponsFixture {
  protected:
    TestShip own = MakeShip("Archer", "Ally", {0, 0});
    int shots = 0;

    // The radius is used twice, for the weapon's area and for detectionRadius, so both agree from
    // the start.
    ArrowShooter* Archers(float radius, float speed, float rate, int cap) {
        auto* w = AddWeapon<ArrowShooter>(own, radius, [&](ArrowShooter& a) {
            a.arrowTemplate = ArrowOfSpeed(speed);
            a.detectionRadius = radius;
            a.arrowFireRate = rate;
            a.maxSimultaneousArrows = cap;
        });
        // Counts shots as they are fired, whether or not the arrows ever land.
        w->OnShot.Add([this](game::Shooter*) { ++shots; });
        return w;
    }
};

// One row of the volley table: rate is the number of seconds between shots, and cap limits the
// arrows in flight at the same time, not the total fired.
struct VolleyCase {
    const char* name;
    int cap;
    float rate;
    float speed;  // slow arrows stay in flight, fast ones land within the interval
    float window;
    int expectedShots;
};

class VolleyTest : public ArrowTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyTest, FiresAtTheIntervalUpToTheCap) {
    const VolleyCase& c = GetParam();
    ArrowShooter* archers = Archers(6.0f, c.speed, c.rate, c.cap);
    MakeShip("Target", "Enemy", {4, 0});
    rt.Step();
    Launch(own, c.window);
    rt.Step(2);
    EXPECT_EQ(shots, 1) << "the first arrow leaves as soon as the enemy is listed";
    EXPECT_TRUE(archers->IsFiring());
    // Runs just past the end of the window. Closing it must stop the firing and also empty the
    // list of enemies, although the target has not left the area.
    rt.RunSeconds(c.window + 0.05);
    EXPECT_EQ(shots, c.expectedShots);
    EXPECT_FALSE(archers->IsActive());
    EXPECT_FALSE(archers->IsFiring());
    EXPECT_EQ(archers->EnemiesInRange(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Volleys, VolleyTest,
    ::testing::Values(
        // 0, 0.5, 1.0, 1.5
        VolleyCase{"every_half_second", 5, 0.5f, 0.5f, 1.9f, 4},
        // two in flight: the ticks at 1.0 and 1.5 fire nothing
        VolleyCase{"capped_at_two", 2, 0.5f, 0.5f, 1.9f, 2},
        // 0 and 1.5
        VolleyCase{"default_rate", 5, 1.5f, 0.5f, 1.9f, 2},
        // the first lands at 0.3 s, yet the next waits for the tick at 1.0, then 2.0
        VolleyCase{"cap_one_waits_full_interval", 1, 1.0f, 12.0f, 2.5f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, HomesOnAMovingTarget) {
    ArrowShooter* archers = Archers(6.0f, 12.0f, 1.5f, 5);
    archers->SetArrowDamage(23);
    TestShip target = MakeShip("Runner", "Enemy", {4, 0});
    rt.Step();
    // A window of 0.2 s is shorter than the 1.5 s interval, so a single arrow leaves and the
    // health lost is that of one hit: 100 - 23 = 77.
    Launch(own, 0.2f);
    rt.Step(2);
    ASSERT_EQ(shots, 1);
    // At 6 units a second the ship is about 1.5 units off the original line after a quarter of a
    // second, which is what the position check below relies on.
    target.body->setVelocity({0, 6});  // across the line of fire
    ASSERT_TRUE(rt.RunUntil([&] { return target.health() < 100; }, 2.0));
    EXPECT_EQ(target.health(), 77);
    EXPECT_GT(target.position().y, 1.5f) << "the arrow followed the ship, not its first position";
    EXPECT_TRUE(log.Contains("[Arrow] ¡Impacto! Daño aplicado: 23 a Runner"));
    rt.Step(2);
    EXPECT_EQ(archers->ActiveArrows(), 0);
}

TEST_F(ArrowTest, OwnSideIsNeverListed) {
    ArrowShooter* archers = Archers(6.0f, 12.0f, 1.5f, 5);
    // At 3 units the friend is well inside the radius of 6, so only its side can keep it off the
    // list.
    MakeShip("Friend", "Ally", {3, 0});
    rt.Step();
    Launch(own);
    rt.RunSeconds(0.5);
    EXPECT_EQ(archers->EnemiesInRange(), 0);
    EXPECT_EQ(shots, 0);
}

TEST_F(ArrowTest, EnemyLeavingIsForgottenAndFiringRestartsOnReturn) {
    ArrowShooter* archers = Archers(5.0f, 0.5f, 1.0f, 5);
    TestShip target = MakeShip("Target", "Enemy", {3, 0});
    rt.Step();
    Launch(own, 3.0f);
    rt.Step(2);
    ASSERT_EQ(shots, 1);
    // Outside the radius of 5. The first arrow is too slow to have arrived, so the target is still
    // unharmed and alive.
    target.MoveTo({20, 0});
    rt.RunSeconds(0.2);
    EXPECT_EQ(archers->EnemiesInRange(), 0);
    EXPECT_FALSE(archers->IsFiring());
    target.MoveTo({3, 0});
    // Only about a third of a second has passed since launch, well before the regular tick at 1.0
    // s. A second shot now proves that coming back starts firing afresh instead of resuming the
    // old interval.
    rt.RunSeconds(0.1);
    EXPECT_EQ(shots, 2) << "first arrow again as soon as the enemy is back";
}

// Describes what is at the last known point when the arrow arrives there; damaged tells whether
// the bystander should lose health.
struct LastPointCase {
    const char* name;
    bool shipAtPoint;   // an enemy sails onto the point after the target sank
    const char* point;  // the side of that ship
    bool damaged;
};

class LastPointTest : public ArrowTest, public ::testing::WithParamInterface<LastPointCase> {};

TEST_P(LastPointTest, ArrowWhoseTargetIsGoneLandsOnTheLastKnownPoint) {
    const LastPointCase& c = GetParam();
    Archers(6.0f, 4.0f, 1.5f, 5);
    TestShip target = MakeShip("Doomed", "Enemy", {4, 0});
    // Starts 30 units away, out of the archers' reach, so the only arrow is certain to be aimed at
    // the doomed ship.
    TestShip bystander = MakeShip("Bystander", c.point, {4, 30});
    rt.Step();
    Launch(own, 0.1f);  // one arrow only
    rt.Step(2);
    ASSERT_EQ(shots, 1);
    // At 4 units a second the arrow has flown about 1.2 of the 4 units, so the target disappears
    // in mid-flight.
    rt.RunSeconds(0.3);
    eng::World::Destroy(target.object);
    rt.Step();  // gone before anyone sails in
    if (c.shipAtPoint) bystander.MoveTo({4.2f, 0});
    // The remaining 2.8 units take about 0.7 s, so 1.5 s is enough for the arrow to land and be
    // removed.
    rt.RunSeconds(1.5);
    EXPECT_EQ(CountLive<Arrow>(), 0);
    EXPECT_EQ(bystander.health() < 100, c.damaged);
    // The two outcomes exclude each other: either somebody was hit, or the arrow logs that it
    // found no valid target. An ally on the point counts as nobody.
    EXPECT_EQ(log.ContainsSubstring("No se encontró objetivo válido"), !c.damaged);
}

INSTANTIATE_TEST_SUITE_P(LastPoint, LastPointTest,
                         ::testing::Values(LastPointCase{"enemy_there", true, "Enemy", true},
                                           LastPointCase{"nobody_there", false, "Enemy", false},
                                           LastPointCase{"only_own_side", true, "Ally", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowTest, ArrowWithoutTargetIsDestroyedWithAnError) {
    eng::GameObject* object = eng::World::Instantiate(*ArrowOfSpeed(12.0f), {0, 0, 0});
    // A null target is accepted by the call itself; the arrow logs the error and is gone after one
    // step.
    object->GetComponent<Arrow>()->Initialize("Ally", nullptr);
    rt.Step();
    EXPECT_TRUE(log.Contains("[Arrow] Target transform es null. Destruyendo flecha."));
    EXPECT_EQ(CountLive<Arrow>(), 0);
}

TEST_F(ArrowTest, SettersKeepValuesSafe) {
    ArrowShooter* archers = Archers(6.0f, 12.0f, 1.5f, 5);
    // Values that are too low are raised to a minimum instead of refused: 0 becomes 0.1 s, a
    // radius of 0.1 becomes 0.5, and a cap of 0 becomes 1.
    archers->SetFireRate(0.0f);
    archers->SetDetectionRadius(0.1f);
    archers->SetMaxSimultaneousArrows(0);
    EXPECT_FLOAT_EQ(archers->arrowFireRate, 0.1f);
    EXPECT_FLOAT_EQ(archers->detectionRadius, 0.5f);
    EXPECT_EQ(archers->maxSimultaneousArrows, 1);
    auto* area = archers->GetComponent<eng::CircleCollider2D>();
    EXPECT_FLOAT_EQ(area->radius(), 0.5f) << "the radius reaches the circle at once";
    // The message shows the radius after the limit was applied, not the 0.1 asked for.
    EXPECT_TRUE(
        log.Contains("[ArrowShooter] Radio de detección configurado a: 0.5 en Weapon_Archer"));
}

}  // namespace
