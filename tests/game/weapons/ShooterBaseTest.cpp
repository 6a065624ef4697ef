// The shared weapon rules, seen through the aimed cannon (which uses the base target handling):
// arming by the window, the trigger-stay catch-up, one shot per collider per window, the target
// test and the cooldown.
#include "engine/physics/Physics2D.h"
#include "game/weapons/CannonShooter2D.h"
#include "game/weapons/WeaponTemplates.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using eng::Vec2;
using game::CannonShooter2D;

namespace {

class ShooterBaseTest : public WeaponsFixture {
  protected:
    TestShip own = MakeShip("Own", "Ally", {0, 0});
    CannonShooter2D* gun = AddWeapon<CannonShooter2D>(own, 3.0f, [](CannonShooter2D& w) {
        w.projectileTemplate = game::WeaponTemplates::CannonBall();
        // Balls that never arrive keep the targets where the test puts them.
        w.projectileSpeedOrImpulse = 0.1f;
    });
    std::vector<int64_t> shotSteps;  // physics step count at each shot

    void SetUp() override {
        WeaponsFixture::SetUp();
        gun->OnShot.Add(
            [this](game::Shooter*) { shotSteps.push_back(eng::Physics2D::StepCount()); });
        rt.Step();
    }
    int shots() const { return static_cast<int>(shotSteps.size()); }
};

TEST_F(ShooterBaseTest, DisarmedWeaponIgnoresAnEnteringTargetButFiresOnTheStepAfterArming) {
    TestShip enemy = MakeShip("Enemy", "Enemy", {10, 0});
    rt.Step();
    enemy.MoveTo({2, 0});
    rt.RunSeconds(0.3);
    EXPECT_EQ(shots(), 0) << "not armed: the entry is not fired at";
    EXPECT_FALSE(gun->IsActive());

    const int64_t armedAt = eng::Physics2D::StepCount();
    Launch(own);
    EXPECT_TRUE(gun->IsActive());
    ASSERT_TRUE(rt.RunUntil([&] { return shots() > 0; }, 0.2));
    EXPECT_EQ(shotSteps.front(), armedAt + 1) << "the stay hook fires on the next physics step";
    EXPECT_EQ(gun->ShotTargetCount(), 1);
}

TEST_F(ShooterBaseTest, EachColliderIsShotOncePerWindowAndAgainAfterTheNextLaunch) {
    TestShip enemy = MakeShip("Enemy", "Enemy", {2, 0});
    rt.Step();
    Launch(own);
    rt.RunSeconds(0.1);
    ASSERT_EQ(shots(), 1);

    // Out and back in after the cooldown, same window: no second shot.
    enemy.MoveTo({10, 0});
    rt.RunSeconds(0.5);
    enemy.MoveTo({2, 0});
    rt.RunSeconds(0.5);
    EXPECT_EQ(shots(), 1);

    rt.RunSeconds(1.0);  // the window has closed
    EXPECT_FALSE(gun->IsActive());
    EXPECT_EQ(gun->ShotTargetCount(), 0);
    Launch(own);
    rt.RunSeconds(0.1);
    EXPECT_EQ(shots(), 2) << "a new launch may fire at the same ship again";
}

TEST_F(ShooterBaseTest, AnEarlierWindowDisarmsFirstWhenLaunchesOverlap) {
    gun->ActivateForWindow(1.0f);
    rt.RunSeconds(0.5);
    gun->ActivateForWindow(1.0f);
    rt.RunSeconds(0.6);  // 1.1 s after the first launch
    EXPECT_FALSE(gun->IsActive());
    EXPECT_EQ(log.Count("[Shooter] Weapon_Own desactivado"), 1);
    rt.RunSeconds(0.6);
    EXPECT_EQ(log.Count("[Shooter] Weapon_Own desactivado"), 2);
}

struct CooldownCase {
    const char* name;
    float cooldown;
    double secondShotAfter;   // seconds between the two shots, at least
    double secondShotBefore;  // ... and less than
};

class ShooterCooldownTest : public ShooterBaseTest,
                            public ::testing::WithParamInterface<CooldownCase> {};

// Two enemies enter at once: the second waits for the cooldown (and is then caught by the stay
// hook without leaving); without a cooldown both are fired at in the same step.
TEST_P(ShooterCooldownTest, SecondTargetWaitsForTheCooldown) {
    const CooldownCase& c = GetParam();
    gun->fireCooldown = c.cooldown;
    MakeShip("EnemyA", "Enemy", {2, 0.8f});
    MakeShip("EnemyB", "Enemy", {2, -0.8f});
    rt.Step();
    std::vector<double> times;
    gun->OnShot.Add([&](game::Shooter*) { times.push_back(eng::Time::time()); });
    Launch(own);
    rt.RunSeconds(1.0);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(times[1] - times[0], c.secondShotAfter);
    EXPECT_LT(times[1] - times[0], c.secondShotBefore);
    EXPECT_FALSE(gun->IsOnCooldown());
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, ShooterCooldownTest,
                         ::testing::Values(CooldownCase{"none", 0.0f, 0.0, 0.001},
                                           CooldownCase{"negative", -1.0f, 0.0, 0.001},
                                           CooldownCase{"default", 0.4f, 0.399, 0.45},
                                           CooldownCase{"short", 0.1f, 0.099, 0.15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
    const char* name;
    const char* tag;
    bool onShipLayer;
    bool ownHull;
    bool expected;
};

class TargetTest : public ShooterBaseTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, OnlyTaggedShipsOfTheOtherSideOnTheTargetLayersCount) {
    const TargetCase& c = GetParam();
    eng::Collider2D* target = own.hull;
    if (!c.ownHull) {
        TestShip other = MakeShip("Other", c.tag, {8, 8});
        if (!c.onShipLayer) other.object->setLayer(0);
        target = other.hull;
    }
    EXPECT_EQ(gun->IsValidTarget(target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TargetTest,
    ::testing::Values(TargetCase{"enemy", "Enemy", true, false, true},
                      TargetCase{"ally", "Ally", true, false, false},
                      TargetCase{"own_hull", "Ally", true, true, false},
                      TargetCase{"untagged", eng::kUntagged, true, false, false},
                      TargetCase{"enemy_off_ship_layer", "Enemy", false, false, false},
                      TargetCase{"unknown_side", "Neutral", true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShooterBaseTest, NullTargetAndMissingShipAreNeverValid) {
    EXPECT_FALSE(gun->IsValidTarget(nullptr));
    TestShip enemy = MakeShip("Enemy", "Enemy", {8, 8});
    eng::GameObject* loose = nullptr;
    CannonShooter2D* orphan = nullptr;
    eng::World::Batch([&] {
        loose = eng::GameObject::Create("LooseGun");
        loose->AddComponent<eng::CircleCollider2D>()->setIsTrigger(true);
        orphan = loose->AddComponent<CannonShooter2D>();
    });
    EXPECT_TRUE(log.Contains("[Shooter] No se encontró ShipAI padre en LooseGun"));
    EXPECT_TRUE(
        log.Contains("[Shooter] Muzzle no asignado en LooseGun, usando transform principal."));
    EXPECT_FALSE(orphan->IsValidTarget(enemy.hull)) << "a weapon without a ship fires at nobody";
}

}  // namespace
