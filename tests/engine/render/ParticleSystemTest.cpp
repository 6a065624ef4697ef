/*
 * Checks the particle simulation by stepping it a known time and comparing the live particle
 * count, or the playing, paused and stopped flags, with values worked out by hand. The tests build
 * their systems through the fixture and switch on just the emission they need; no call to Play is
 * needed first, since a freshly added system already plays. Time is fed in by hand through
 * Simulate, except in the last test, where the runtime's frames drive it and the time scale
 * applies.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestRuntime.h"

using namespace eng;

namespace {

class ParticleTest : public ::testing::Test {
  protected:
    // With no rate and a lifetime of one second, a test sees just the particles it asks for, and
    // expected counts follow from rate times seconds.
    ParticleSystem* Make() {
        auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1;
        ps->emission.rateOverTime = 0;
        return ps;
    }
    // Steps the simulation in frames of 1/60 s.
    static void Run(ParticleSystem* ps, float seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a frame; 0.52
        // s is 31.2 frames and runs as 31.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) ps->Simulate(1.0f / 60);
    }
    test::TestRuntime runtime;
};

TEST_F(ParticleTest, ABurstEmitsAtOnceAndTheParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->emission.bursts = {{0, 30}};
    ps->Simulate(1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 30);
    // The first step and these 54 frames make 55/60 s, about 0.92 s and inside the lifetime; the
    // next 12 frames reach about 1.12 s, past it.
    Run(ps, 0.9f);
    EXPECT_EQ(ps->particleCount(), 30);
    Run(ps, 0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "looping: still playing without particles";
}

TEST_F(ParticleTest, RateOverTimeEmitsAtTheRateAndSettlesAtRateTimesLifetime) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 20;
    Run(ps, 0.5f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    Run(ps, 2.0f);
    EXPECT_NEAR(ps->particleCount(), 20, 1) << "20 per second living 1 second each";
}

TEST_F(ParticleTest, MaxParticlesCapsTheBuffer) {
    ParticleSystem* ps = Make();
    ps->main.maxParticles = 12;
    ps->emission.bursts = {{0, 50}};
    ps->emission.rateOverTime = 100;
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 12);
    std::vector<Particle> buffer;
    EXPECT_EQ(ps->GetParticles(buffer), 12);
    EXPECT_EQ(buffer.size(), 12u);
}

TEST_F(ParticleTest, AOneShotStopsEmittingAfterItsDurationAndStopsWhenTheLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->emission.rateOverTime = 10;
    ps->emission.bursts = {{0, 5}, {0.25f, 5}};
    // 31 frames reach about 0.517 s, just past the duration, so both bursts have fired and no
    // particle is a second old yet.
    Run(ps, 0.52f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 15, 1);  // 5 + 5 + about half a second of 10 per second
    // Particles born just before 0.5 s die near 1.5 s; 66 more frames reach about 1.62 s.
    Run(ps, 1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, LoopingRepeatsBurstsEveryCycle) {
    ParticleSystem* ps = Make();
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 10;
    ps->emission.bursts = {ParticleBurst(0.1f, 4, 4, 2, 0.2f)};  // at 0.1 and 0.3 each cycle
    // Two cycles of 0.5 s, each with two bursts of 4, give 16; the lifetime of 10 s keeps them all
    // alive to be counted.
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleTest, StopEndsEmissionButKeepsLiveParticlesUnlessCleared) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 30;
    Run(ps, 0.5f);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // Ageing goes on after Stop: the count may fall but not rise, and the oldest particle is only
    // about 0.6 s old.
    ps->Simulate(0.1f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), alive);
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make();
    auto* childObject = GameObject::Create("Sparks", &parent->transform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    // Both are stopped by hand so that the child can only be playing later because the parent's
    // Play reached it.
    parent->Stop();
    child->Stop();
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "withChildren = false leaves the child alone";
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, PauseFreezesEverything) {
    ParticleSystem* ps = Make();
    ps->emission.bursts = {{0, 3}};
    ps->Simulate(0.1f);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    float remaining = ps->particles()[0].remainingLifetime;
    ps->Simulate(0.5f);
    EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, remaining);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, StartDelayHoldsEmissionBack) {
    ParticleSystem* ps = Make();
    // The system already plays after Make, so it is stopped first and Play starts a run with the
    // delay in force.
    ps->Stop();
    ps->main.startDelay = 0.5f;
    ps->emission.bursts = {{0, 7}};
    ps->Play();
    Run(ps, 0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(ps, 0.2f);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* ps = Make();
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // Without speed or shape the particle is born at the emitter's origin and stays put, so an x
    // other than 0 could only come from following the emitter.
    ps->main.startSpeed = 0;
    ps->shape.enabled = false;
    ps->emission.bursts = {{0, 1}};
    ps->Simulate(0.01f);
    ps->transform().setPosition({5, 0, 0});
    ps->Simulate(0.01f);
    EXPECT_NEAR(ps->particles()[0].position.x, 0, 1e-4f);
}

TEST_F(ParticleTest, StopActionDestroyRemovesTheEffectWhenDone) {
    ParticleSystem* ps = Make();
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.2f;
    ps->main.stopAction = ParticleStopAction::Destroy;
    ps->emission.bursts = {{0, 2}};
    GameObject* object = &ps->gameObject();
    Ref<GameObject> ref(object);
    // 0.1 s of emission plus 0.2 s of life end well within this half second. The object is then
    // only marked; it stays readable until FlushDestroyed, after which only the Ref may be asked.
    Run(ps, 0.5f);
    EXPECT_TRUE(object->IsDestroyPending());
    World::FlushDestroyed();
    EXPECT_FALSE(ref);
}

TEST_F(ParticleTest, FrameLoopDrivesTheSimulationWithScaledTime) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 60;
    runtime.Step(30);
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    Time::setTimeScale(0);
    int frozen = ps->particleCount();
    runtime.Step(30);
    EXPECT_EQ(ps->particleCount(), frozen);
    // The scale is set through a static call, not on this system, so it is put back; the checks
    // above are EXPECTs, so a failure still gets here.
    Time::setTimeScale(1);
}

}  // namespace
