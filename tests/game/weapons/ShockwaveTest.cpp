// The shockwave: released after the window (or at death), it damages enemies, pushes allies without
// damage, and never touches its own ship.
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ShockwaveShooter.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using eng::Vec2;
using game::ShockwaveShooter;

namespace {

// One setting of the two side switches and what it should do. Health starts at 100, so 70 means
// the wave took 30; allyHealth is 100 in every case because allies are pushed but not hurt.
struct WaveCase {
    const char* name;
    bool affectAllies;
    bool affectEnemies;
    int allyHealth;
    bool allyPushed;
    int enemyHealth;
    bool enemyPushed;
};

class ShockwaveTest : public WeaponsFixture, public ::testing::WithParamInterface<WaveCase> {
  protected:
    // With a radius of 5 around the origin, the ally at 2 and the enemy at about 2.24 are in
    // reach, while the far ship's hull begins at 8.5. Ally and enemy stand on opposite sides, so
    // an outward push shows as positive x for one and negative x for the other.
    TestShip own = MakeShip("Monitor", "Ally", {0, 0});
    TestShip ally = MakeShip("Ally", "Ally", {2, 0});
    TestShip enemy = MakeShip("Enemy", "Enemy", {-2, 1});
    TestShip far = MakeShip("Far", "Enemy", {9, 0});
};

TEST_P(ShockwaveTest, WaveActsOnTheSidesItIsSetFor) {
    const WaveCase& c = GetParam();
    auto* wave = AddWeapon<ShockwaveShooter>(own, 5.0f, [&](ShockwaveShooter& w) {
        w.affectAllies = c.affectAllies;
        w.affectEnemies = c.affectEnemies;
    });
    rt.Step();
    // Taken before the launch so that both deadlines below count from the moment the window opens.
    const double launched = eng::Time::time();
    Launch(own, 0.5f);
    // The window closes at 0.5 s but the wave follows a little later: at 0.55 it is triggered and
    // has hurt nobody, by 0.65 it has acted. Changing the release delay in the weapon means moving
    // these two times.
    RunUntilTime(launched + 0.55);
    EXPECT_TRUE(wave->IsActive()) << "still armed while the wave is pending";
    EXPECT_TRUE(wave->HasTriggeredShockwave());
    EXPECT_EQ(enemy.health(), 100);
    RunUntilTime(launched + 0.65);
    EXPECT_FALSE(wave->IsActive());

    EXPECT_EQ(ally.health(), c.allyHealth);
    // Comparing the two booleans covers both outcomes: a ship that should not be pushed must stay
    // at or below the threshold.
    EXPECT_EQ(ally.velocity().x > 1.0f, c.allyPushed);
    EXPECT_EQ(enemy.health(), c.enemyHealth);
    EXPECT_EQ(enemy.velocity().x < -1.0f, c.enemyPushed);
    EXPECT_EQ(own.health(), 100);
    EXPECT_LT(own.velocity().Magnitude(), 1e-4f) << "its own ship is never pushed";
    EXPECT_EQ(far.health(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, ShockwaveTest,
    ::testing::Values(WaveCase{"both", true, true, 100, true, 70, true},
                      WaveCase{"enemies_only", false, true, 100, false, 70, true},
                      WaveCase{"allies_only", true, false, 100, true, 100, false},
                      WaveCase{"nobody", false, false, 100, false, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

class ShockwaveEdgeTest : public WeaponsFixture {};

TEST_F(ShockwaveEdgeTest, DyingShipStillReleasesItsWaveOnce) {
    TestShip own = MakeShip("Monitor", "Ally", {0, 0});
    TestShip enemy = MakeShip("Enemy", "Enemy", {1.5f, 0});
    auto* wave = AddWeapon<ShockwaveShooter>(own, 5.0f);
    rt.Step();
    Launch(own, 2.0f);
    rt.RunSeconds(0.3);
    own.ai->TakeDamage(1000, {}, 0);  // disarms: the wave goes off a moment later
    rt.RunSeconds(0.2);
    EXPECT_EQ(enemy.health(), 70);
    // The 2 s window was opened 0.5 s ago, so this runs past its end at 2.0 and would show a
    // second release as lost health or a second log line.
    rt.RunSeconds(2.0);  // the window's own end changes nothing
    EXPECT_EQ(enemy.health(), 70);
    EXPECT_EQ(LogCount("ejecutó shockwave"), 1);
    EXPECT_FALSE(wave->IsActive());
}

TEST_F(ShockwaveEdgeTest, ShipAtTheExactCentreIsPushedSomewhere) {
    TestShip own = MakeShip("Monitor", "Ally", {0, 0});
    // A muzzle out on a boom so another ship can sit exactly under it.
    auto* wave = AddWeapon<ShockwaveShooter>(own, 5.0f, {}, {0, 3});
    // Ship and muzzle share one point, so there is no direction from centre to target to push
    // along. The test therefore asks only for some speed, not for a heading.
    TestShip enemy = MakeShip("Enemy", "Enemy", {0, 3});
    rt.Step();
    // Arming and disarming by hand releases the wave without waiting for a window; the 0.2 s after
    // it covers the release delay.
    wave->Activate();
    wave->Deactivate();
    rt.RunSeconds(0.2);
    EXPECT_EQ(enemy.health(), 70);
    EXPECT_GT(enemy.velocity().Magnitude(), 1.0f);
}

TEST_F(ShockwaveEdgeTest, EnteringTargetsOnlySignalDuringTheWindow) {
    TestShip own = MakeShip("Monitor", "Ally", {0, 0});
    auto* wave = AddWeapon<ShockwaveShooter>(own, 3.0f);
    int signals = 0;
    wave->OnShot.Add([&](game::Shooter*) { ++signals; });
    TestShip enemy = MakeShip("Enemy", "Enemy", {2, 0});
    rt.Step();
    Launch(own, 1.0f);
    // Only half of the 1 s window, so the wave is still to come and the single signal stems from
    // the target being inside the area.
    rt.RunSeconds(0.5);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(enemy.health(), 100) << "no harm before the wave";
    EXPECT_LT(enemy.velocity().Magnitude(), 1e-4f);
    // No setup was passed to AddWeapon, so the particle reference is still unset; the weapon logs
    // that and keeps signalling.
    EXPECT_TRUE(
        log.Contains("[ShockwaveShooter] ShockwaveParticles no asignado en Weapon_Monitor."));
}

TEST_F(ShockwaveEdgeTest, WaveParticlesMoveToTheCentreAndPlay) {
    TestShip own = MakeShip("Monitor", "Ally", {1, 2});
    eng::ParticleSystem* particles = nullptr;
    auto* wave = AddWeapon<ShockwaveShooter>(own, 3.0f, [&](ShockwaveShooter& w) {
        // Created without a parent, so it does not follow the ship at (1, 2); only the wave can
        // bring it there.
        eng::GameObject* fx = eng::GameObject::Create("WaveFX");
        particles = fx->AddComponent<eng::ParticleSystem>();
        // Otherwise the particles could be playing from the start and isPlaying() would prove
        // nothing about the wave.
        particles->main.playOnAwake = false;
        w.shockwaveParticles.emplace_back(particles);
    });
    rt.Step();
    wave->Activate();
    wave->Deactivate();
    rt.RunSeconds(0.15);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(Vec2(particles->transform().position()), Vec2(1, 2));
}

}  // namespace
