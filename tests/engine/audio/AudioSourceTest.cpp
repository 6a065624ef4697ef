/*
 * Checks audio sources against a clock the tests move by hand: each AudioMixer::Update advances
 * playback by a chosen step, so lengths, loops and pauses are tested without waiting. The mixer is
 * global and shared by the tests, so the fixture shuts it down before and after each one. Sources
 * tell what is playing now, while the mixer's history and play counts tell what was started. One
 * test lets the frame loop move the clock instead, and the last one goes through a device output.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using eng::AudioMixer;
using eng::AudioSource;

// Silence is enough because only the length of a clip matters to these tests.
eng::AudioClipPtr MakeClip(const std::string& name, float seconds) {
    return std::make_shared<eng::AudioClip>(name, eng::synth::Silence(seconds));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioMixer::Shutdown();  // silent, volume 1, empty history
        // The 0.5 s length is what the steps and expected times below are worked out from.
        clip = MakeClip("boom", 0.5f);
    }
    void TearDown() override { AudioMixer::Shutdown(); }
    eng::AudioClipPtr clip;
};

TEST_F(AudioSourceTest, MainClipPlaysForItsLengthThenStops) {
    AudioSource source;
    source.setClip(clip);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    AudioMixer::Update(0.3f);
    EXPECT_NEAR(source.time(), 0.3f, 1e-5f);
    EXPECT_TRUE(source.isPlaying());
    // Brings the total to 0.55 s, past the clip's 0.5 s; the position then goes back to 0 rather
    // than staying at the end.
    AudioMixer::Update(0.25f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(AudioMixer::PlayCount("boom"), 1);
}

TEST_F(AudioSourceTest, LoopsWrapAndPitchSpeedsUp) {
    AudioSource source;
    source.setClip(clip);
    source.setLoop(true);
    source.Play();
    for (int i = 0; i < 10; ++i) AudioMixer::Update(0.15f);  // 1.5 s = three passes
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0f, 1e-3f);
    AudioMixer::Update(0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 1e-3f);
    EXPECT_TRUE(AudioMixer::history().back().loop);

    AudioSource fast;
    fast.setClip(clip);
    fast.setPitch(2.0f);
    fast.Play();
    // At double pitch the 0.5 s clip lasts 0.25 s, so 0.26 s is just enough to finish it.
    AudioMixer::Update(0.26f);
    EXPECT_FALSE(fast.isPlaying());
    // Pitch is held to an upper limit of 4.
    fast.setPitch(100.0f);
    EXPECT_EQ(fast.pitch(), 4.0f);
}

TEST_F(AudioSourceTest, SilentLoopsOfRecipeClipsAreNotSynthesisedUntilTheirTimeIsAsked) {
    // Counts how often a recipe runs; both clips of this test add to it.
    int made = 0;
    auto music =
        std::make_shared<eng::AudioClip>("music", std::function<std::vector<float>()>([&made] {
                                             ++made;
                                             return eng::synth::Silence(0.5f);
                                         }));
    AudioSource source;
    source.setClip(music);
    source.setLoop(true);
    source.Play();
    for (int i = 0; i < 11; ++i) AudioMixer::Update(0.15f);  // 1.65 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(made, 0) << "a silent loop needs no samples";
    // 1.65 s is three passes of 0.5 s plus 0.15 s. Wrapping needs the clip's length, so this
    // question is what makes the samples.
    EXPECT_NEAR(source.time(), 0.15f, 1e-3f) << "the place in the loop is still exact";
    EXPECT_EQ(made, 1);
    AudioMixer::Update(0.4f);
    // 2.05 s in all, four passes and 0.05 s; the samples made before are used again.
    EXPECT_NEAR(source.time(), 0.05f, 1e-3f);
    EXPECT_EQ(made, 1);

    // One-shots need their length to end, and make their samples once for every source.
    auto hit = std::make_shared<eng::AudioClip>("hit", std::function<std::vector<float>()>([&made] {
                                                    ++made;
                                                    return eng::synth::Silence(0.2f);
                                                }));
    source.PlayOneShot(hit);
    source.PlayOneShot(hit);
    AudioMixer::Update(0.25f);
    EXPECT_EQ(source.oneShotCount(), 0);
    // One run for the music and one for the hit, though the hit was played twice.
    EXPECT_EQ(made, 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource source;
    auto click = MakeClip("click", 0.1f);
    source.PlayOneShot(clip, 0.5f);
    source.PlayOneShot(click);
    source.PlayOneShot(nullptr);  // a missing clip is silently ignored
    EXPECT_EQ(source.oneShotCount(), 2);
    EXPECT_FALSE(source.isPlaying());  // one-shots are not the main clip
    EXPECT_EQ(AudioMixer::playingVoiceCount(), 2);
    // Past the 0.1 s click but not the 0.5 s clip; the next step brings the total to 0.6 s and
    // ends that too.
    AudioMixer::Update(0.2f);
    EXPECT_EQ(source.oneShotCount(), 1);
    AudioMixer::Update(0.4f);
    EXPECT_EQ(source.oneShotCount(), 0);

    // Two entries for three calls: the null clip leaves no trace in the history.
    ASSERT_EQ(AudioMixer::history().size(), 2u);
    EXPECT_FLOAT_EQ(AudioMixer::history()[0].volume, 0.5f);
    EXPECT_TRUE(AudioMixer::history()[0].oneShot);
    EXPECT_EQ(AudioMixer::history()[1].clip, "click");
}

TEST_F(AudioSourceTest, VolumeMuteAndTheListenerCombine) {
    AudioSource source;
    source.setVolume(1.7f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(0.5f);
    AudioMixer::setVolume(0.5f);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.25f);
    // The source's 0.5 times 4 is cut to 1 before the mixer's 0.5 is applied, giving 0.5. Cutting
    // only the final product would give 1.0.
    EXPECT_FLOAT_EQ(source.EffectiveVolume(4.0f), 0.5f);  // a scale cannot pass full volume
    source.setMute(true);
    source.PlayOneShot(clip);
    EXPECT_EQ(source.oneShotCount(), 1);  // muted sources still play, unheard
    EXPECT_EQ(AudioMixer::history().back().volume, 0.0f);
    AudioMixer::setVolume(-3.0f);
    EXPECT_EQ(AudioMixer::volume(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndStopClearsIt) {
    AudioSource source;
    source.setClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    AudioMixer::Update(0.1f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Twice the length of the clip, so both voices would have ended if the pause let time through.
    AudioMixer::Update(1.0f);
    EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
    EXPECT_EQ(source.oneShotCount(), 1);
    source.Resume();
    EXPECT_TRUE(source.isPlaying());
    AudioMixer::Update(0.1f);
    // Playback goes on from 0.1 s, neither from the start nor with the paused second added.
    EXPECT_NEAR(source.time(), 0.2f, 1e-5f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0);

    // The whole mixer paused (app in the background): no clock moves.
    source.Play();
    AudioMixer::setPaused(true);
    AudioMixer::Update(0.3f);
    EXPECT_EQ(source.time(), 0.0f);
    AudioMixer::setPaused(false);
    AudioMixer::Update(0.3f);
    EXPECT_NEAR(source.time(), 0.3f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayRestartsAndSwappingTheClipStopsIt) {
    AudioSource source;
    source.Play();  // no clip: nothing happens
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(AudioMixer::history().empty());
    source.setClip(clip);
    // A position set before Play is where playback begins.
    source.setTime(0.2f);
    source.Play();
    EXPECT_NEAR(source.time(), 0.2f, 1e-5f);
    AudioMixer::Update(0.1f);
    // Play on a source already at 0.3 s starts over from 0, not from the 0.2 s set earlier.
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    source.setClip(MakeClip("other", 1.0f));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ComponentPlaysOnEnableStopsOnDisableAndFollowsTheFrameLoop) {
    eng::Time::Reset();
    AudioMixer::Initialize(eng::AudioOutput::Silent);
    eng::GameObject* object = eng::GameObject::Create("Music");
    auto* music = object->AddComponent<AudioSource>();
    music->setLoop(true);
    EXPECT_FALSE(music->isPlaying());  // no clip yet
    auto* sfx = object->AddComponent<AudioSource>();
    sfx->setPlayOnAwake(false);

    // The component was enabled without a clip when it was added. Switching the object off and on
    // enables it again, this time with something to play.
    object->SetActive(false);
    music->setClip(clip);
    object->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    // Giving an enabled source a clip doesn't start it when play on awake is off.
    sfx->setClip(clip);
    EXPECT_FALSE(sfx->isPlaying());
    // Nothing here calls AudioMixer::Update, so the time can only advance if the frame loop does
    // it. The tolerance of 0.02 s is a little over one frame.
    for (int i = 0; i < 12; ++i) eng::FrameLoop::Tick(1.0f / 60.0f);  // 0.2 s of frames
    EXPECT_NEAR(music->time(), 0.2f, 0.02f);
    object->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    eng::World::DestroyImmediate(object);
    // Destroying the object must also take its sources off the mixer's list.
    EXPECT_EQ(AudioMixer::activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, DeviceOutputPlaysThroughTheMixerWhenOneOpens) {
    // SDL's dummy driver accepts audio without a sound card, so the device path runs anywhere.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Initialize returns the output it really got, so a machine where no device opens skips the
    // test instead of failing it.
    if (AudioMixer::Initialize(eng::AudioOutput::Device) != eng::AudioOutput::Device) {
        GTEST_SKIP() << "no audio driver";
    }
    auto tone = std::make_shared<eng::AudioClip>(
        "tone", eng::synth::Tone({.frequency = 440, .duration = 0.4f}));
    AudioSource source;
    source.setClip(tone);
    source.setLoop(true);
    source.setPitch(1.5f);
    source.Play();
    source.PlayOneShot(tone, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 1);
    // No position is checked after this step; the test is about play, pause, resume and stop
    // getting through the device path.
    AudioMixer::Update(0.1f);
    source.Pause();
    source.Resume();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    AudioMixer::Shutdown();
    // Shutdown also puts the mixer back on silent output, which the next test relies on.
    EXPECT_EQ(AudioMixer::output(), eng::AudioOutput::Silent);
}

}  // namespace
