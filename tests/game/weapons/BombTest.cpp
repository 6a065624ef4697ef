// Bombers: the drop at launch and its timing, one drop at a time, and the blast: full damage
// anywhere inside, a push away from the centre (random at the exact centre), no harm to the own
// side.
#include "game/weapons/Bomb.h"
#include "game/weapons/BombDropShooter.h"
#include "game/weapons/WeaponTemplates.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using eng::Vec2;
using game::Bomb;
using game::BombDropShooter;

namespace {

// Keeps an allied bomber at the origin. The blast tests work around y = -10, so this ship stays
// far outside their blast circles.
class BombTest : public WeaponsFixture {
  protected:
    TestShip own = MakeShip("Bomber", "Ally", {0, 0});
};

TEST_F(BombTest, ThreeBombsLeaveAtTheirDelayAndIntervalAfterLaunch) {
    auto* rack = AddWeapon<BombDropShooter>(own, 2.0f, [](BombDropShooter& b) {
        b.bombTemplate = game::WeaponTemplates::Bomb();
        b.bombCount = 3;
    });
    rt.Step();
    const double launched = eng::Time::time();
    Launch(own);
    std::vector<double> dropped;
    while (eng::Time::time() < launched + 0.8) {
        rt.Step();
        // Notes a time for each bomb that has appeared since the last step. This works only while
        // the number of live bombs never falls, so no bomb may explode within the 0.8 s watched.
        while (static_cast<int>(dropped.size()) < CountLive<Bomb>()) {
            dropped.push_back(eng::Time::time() - launched);
        }
    }
    ASSERT_EQ(dropped.size(), 3u);
    const double frame = 1.0 / 60.0;
    // The first bomb falls 0.1 s after launch and the others follow 0.2 s apart. A timer is
    // noticed at the first step after it runs out, hence up to one frame late but never early.
    const double expected[] = {0.1, 0.3, 0.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(dropped[i], expected[i] - 1e-6) << "bomb " << i;
        EXPECT_LE(dropped[i], expected[i] + frame + 1e-6) << "bomb " << i;
    }
    EXPECT_TRUE(log.Contains("[BombDropShooter] Weapon_Bomber completó drop de 3 bomba(s)"));
    for (Bomb* bomb : eng::World::FindObjectsOfType<Bomb>()) {
        EXPECT_EQ(bomb->ShooterTag(), "Ally");
        EXPECT_EQ(bomb->gameObject().tag(), "Ally");
        EXPECT_EQ(bomb->gameObject().transform().parent(), nullptr) << "bombs stay where they fell";
    }
    // The last bomb fell at about 0.5 s, so by now the drop is over and its flag must be clear
    // again.
    EXPECT_FALSE(rack->HasTriggeredDrop());
}

TEST_F(BombTest, AnEnemyArrivingDuringADropStartsNoSecondDropThatWindow) {
    AddWeapon<BombDropShooter>(own, 2.0f, [](BombDropShooter& b) {
        b.bombTemplate = game::WeaponTemplates::Bomb();
        b.bombCount = 3;
    });
    TestShip enemy = MakeShip("Enemy", "Enemy", {10, 0});
    rt.Step();
    Launch(own);
    // At 0.2 s one bomb has fallen and two are still due, so the enemy arrives in the middle of
    // the drop.
    rt.RunSeconds(0.2);
    enemy.MoveTo({1.5f, 0});  // inside while the launch drop is still running
    rt.RunSeconds(1.5);
    EXPECT_EQ(LogCount("dropeó bomba en"), 3) << "the launch drop only";

    // A new launch drops again; the enemy still inside is met while that drop runs, so it is
    // spent for this window too.
    rt.RunSeconds(0.5);
    Launch(own);
    rt.RunSeconds(1.5);
    // The log count runs on from the first launch: 3 + 3 = 6. A drop started by the enemy would
    // add three more.
    EXPECT_EQ(LogCount("dropeó bomba en"), 6);
}

// One ship placed near a bomb that belongs to "Ally" and deals 40 damage, so a hit leaves 60 of
// 100 health.
struct BlastCase {
    const char* name;
    Vec2 offset;  // of the ship from the bomb
    const char* tag;
    int expectedHealth;
    bool pushed;
};

class BlastTest : public BombTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastTest, BlastHurtsTheOtherSideWithFullDamageAnywhereInside) {
    const BlastCase& c = GetParam();
    const Vec2 at{0, -10};
    TestShip ship = MakeShip("Ship", c.tag, at + c.offset, 0.5f);
    eng::GameObject* object = eng::World::Instantiate(*game::WeaponTemplates::Bomb(), at);
    Bomb* bomb = object->GetComponent<Bomb>();
    bomb->Initialize(40, "Ally");
    rt.Step();
    // Explodes by hand, so the result does not depend on the timer; damage and push are already
    // visible when the call returns.
    bomb->ForceExplode();
    EXPECT_TRUE(bomb->HasExploded());
    EXPECT_EQ(ship.health(), c.expectedHealth);
    const Vec2 v = ship.velocity();
    if (c.pushed) {
        EXPECT_GT(v.Magnitude(), 1.0f);
        // At the exact centre the push is random, and a dot product with a zero offset would be 0
        // and fail, so only the speed is checked there.
        if (c.offset.SqrMagnitude() > 0) {
            EXPECT_GT(Vec2::Dot(v, c.offset), 0.0f) << "pushed away from the blast";
        }
    } else {
        EXPECT_LT(v.Magnitude(), 1e-4f);
    }
    rt.RunSeconds(0.25);
    EXPECT_EQ(CountLive<Bomb>(), 0) << "removed 0.2 s after the blast";
}

// Ships have a hull radius of 0.5, so at 2.9 the near edge is 2.4 from the bomb, inside the
// circle, and at 3.1 it is 2.6 away, outside. Sparing a ship depends on its tag being the
// shooter's: "Neutral" is hurt like an enemy.
INSTANTIATE_TEST_SUITE_P(Blasts, BlastTest,
                         ::testing::Values(BlastCase{"near", {1.0f, 0}, "Enemy", 60, true},
                                           // the hull's edge just inside the 2.5 circle
                                           BlastCase{"rim", {0, 2.9f}, "Enemy", 60, true},
                                           BlastCase{"outside", {0, 3.1f}, "Enemy", 100, false},
                                           BlastCase{"exact_centre", {0, 0}, "Enemy", 60, true},
                                           BlastCase{"own_side", {1.0f, 0}, "Ally", 100, false},
                                           BlastCase{
                                               "untagged_side", {1.0f, 0}, "Neutral", 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombTest, BombExplodesOnItsTimerAndOnlyOnce) {
    TestShip enemy = MakeShip("Enemy", "Enemy", {1, -10});
    eng::GameObject* object = eng::World::Instantiate(*game::WeaponTemplates::Bomb(), {0, -10, 0});
    Bomb* bomb = object->GetComponent<Bomb>();
    bomb->Initialize(30, "Ally");
    bomb->SetExplosionTimer(0.5f);
    // The checks bracket the 0.5 s timer: not yet exploded at 0.45 s, exploded by 0.55 s.
    rt.RunSeconds(0.45);
    EXPECT_FALSE(bomb->HasExploded());
    rt.RunSeconds(0.1);
    EXPECT_EQ(enemy.health(), 70);
    EXPECT_EQ(log.Count("[Bomb] Explosión aplicó 30 daño a Enemy"), 1);
    // The exploded bomb stays in the world for 0.2 s, so the pointer is still valid here. The
    // second explosion must do nothing, and health stays at 70.
    bomb->ForceExplode();
    EXPECT_EQ(enemy.health(), 70);
}

}  // namespace
