// The particle listener: the debris sound follows new particles at most maxSoundsPerSecond times
// a second, and "once" means once for the object's whole life.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/PS_OnEffectStopped.h"
#include "game/services/SoundManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::PS_OnEffectStopped;

class DebrisSoundTest : public ::testing::Test {
  protected:
    test::TestRuntime runtime;

    void SetUp() override {
        auto* sound = eng::GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
        sound->dropDebrish =
            std::make_shared<eng::AudioClip>("debris", std::vector<float>(441, 0.1f));
        runtime.Step();
        eng::AudioMixer::ClearHistory();
    }

    // A quiet effect (no emission of its own) that the test fills by hand; its particles
    // outlive the test, so every emitted one counts as new. Set up inactive so the settings are
    // in place before it wakes.
    eng::ParticleSystem* MakeEffect(bool playing) {
        auto* go = eng::GameObject::Create("Debris");
        go->SetActive(false);
        auto* ps = go->AddComponent<eng::ParticleSystem>();
        ps->main.playOnAwake = playing;
        ps->main.startLifetime = 30;
        ps->emission.rateOverTime = 0;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(DebrisSoundTest, ABurstPlaysOneSoundAndTheRateIsCapped) {
    eng::ParticleSystem* ps = MakeEffect(true);
    auto* listener = ps->gameObject().AddComponent<PS_OnEffectStopped>();
    int emitted = 0;
    listener->onParticleEmitted.Add([&] { ++emitted; });
    runtime.Step(2);

    ps->Emit(30);
    runtime.Step(2);
    EXPECT_EQ(eng::AudioMixer::PlayCount("debris"), 1);
    EXPECT_EQ(emitted, 1);

    // A new particle every frame for two seconds: about 10 sounds a second, never more.
    eng::AudioMixer::ClearHistory();
    runtime.RunSeconds(0.2);  // past the gap after the burst's sound
    eng::AudioMixer::ClearHistory();
    for (int frame = 0; frame < 120; ++frame) {
        ps->Emit(1);
        runtime.Step();
    }
    const int sounds = eng::AudioMixer::PlayCount("debris");
    EXPECT_GE(sounds, 18);
    EXPECT_LE(sounds, 21);
}

TEST_F(DebrisSoundTest, InvokeOnceHoldsAcrossReenables) {
    eng::ParticleSystem* ps = MakeEffect(false);
    auto* listener = ps->gameObject().AddComponent<PS_OnEffectStopped>();
    listener->playSoundPerParticle = false;  // the start itself plays the sound
    int started = 0;
    listener->onStarted.Add([&] { ++started; });
    runtime.Step(3);
    EXPECT_EQ(started, 0);

    ps->Play();
    runtime.Step(3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("debris"), 1);

    for (int round = 0; round < 2; ++round) {
        ps->gameObject().SetActive(false);
        runtime.Step();
        ps->gameObject().SetActive(true);
        ps->Stop();
        runtime.Step(2);
        ps->Play();
        runtime.Step(3);
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("debris"), 1);
}

TEST_F(DebrisSoundTest, WithoutInvokeOnceEveryStartTriggers) {
    eng::ParticleSystem* ps = MakeEffect(false);
    auto* listener = ps->gameObject().AddComponent<PS_OnEffectStopped>();
    listener->invokeOnce = false;
    int started = 0;
    listener->onStarted.Add([&] { ++started; });
    runtime.Step(2);
    for (int i = 0; i < 3; ++i) {
        ps->Play();
        runtime.Step(3);
        ps->Stop();
        runtime.Step(3);
    }
    EXPECT_EQ(started, 3);
}

}  // namespace
