// On a sound device, a clip not made yet is made on the worker thread, never on the frame's: its
// voice counts time silently until the clip is there, music then starts from its beginning, and
// a one-shot made too late for its moment is dropped. (SDL's dummy driver stands in for a sound
// card.)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/Synth.h"

namespace {

using eng::AudioClip;
using eng::AudioMixer;
using eng::AudioSource;

// A recipe that waits until the test lets it finish, and tells on which thread it ran.
struct HeldRecipe {
    std::atomic<bool> release{false};
    std::atomic<bool> ranOnFrameThread{false};
    std::atomic<int> runs{0};
    std::thread::id frameThread = std::this_thread::get_id();

    std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
        return std::make_shared<AudioClip>(name, [this, seconds] {
            // Measuring the length (silent buffers of the right size) is cheap and allowed.
            if (eng::synth::LengthsOnly::active()) return eng::synth::Silence(seconds);
            if (std::this_thread::get_id() == frameThread) ranOnFrameThread = true;
            ++runs;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return eng::synth::Silence(seconds);
        });
    }
};

// Steps the mixer by `step` seconds until `done` holds (at most a few seconds of waiting).
template <typename F>
bool StepUntil(F done, float step) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        AudioMixer::Update(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

class BackgroundSynthesis : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!eng::ClipWorker::Available()) GTEST_SKIP() << "no worker thread in this build";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioMixer::Shutdown();
        if (AudioMixer::Initialize(eng::AudioOutput::Device) != eng::AudioOutput::Device) {
            GTEST_SKIP() << "no sound device, not even SDL's dummy one";
        }
    }
    void TearDown() override {
        held.release = true;  // let no work hang on
        AudioMixer::Shutdown();
    }
    HeldRecipe held;
};

TEST_F(BackgroundSynthesis, MusicIsMadeOffTheFrameAndStartsFromItsBeginningOnceMade) {
    auto music = held.Clip("music", 2.0f);
    AudioSource source;
    source.setClip(music);
    source.setLoop(true);
    source.Play();  // returns at once: the recipe is held
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 30; ++i) AudioMixer::Update(1.0f / 60);
    EXPECT_FALSE(music->ready());
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f) << "counts on silently while it is made";

    held.release = true;
    ASSERT_TRUE(StepUntil([&] { return music->ready(); }, 0));
    AudioMixer::Update(1.0f / 60);  // the frame that finds it made starts it
    EXPECT_NEAR(source.time(), 0.0f, 1e-3f);
    AudioMixer::Update(0.25f);
    EXPECT_NEAR(source.time(), 0.25f, 1e-3f);
    EXPECT_FALSE(held.ranOnFrameThread);
    EXPECT_EQ(held.runs, 1);
}

TEST_F(BackgroundSynthesis, AOneShotMadeInTimePlaysAndOneMadeTooLateIsDropped) {
    struct Case {
        const char* name;
        float waitBeforeMade;  // seconds of frames before the clip may be finished
        bool played;
    };
    const Case cases[] = {{"in time", 0.05f, true}, {"too late", 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldRecipe recipe;
        auto boom = recipe.Clip("boom", 1.0f);
        AudioSource source;
        source.PlayOneShot(boom);
        for (float t = 0; t < c.waitBeforeMade; t += 0.01f) AudioMixer::Update(0.01f);
        recipe.release = true;
        while (!boom->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AudioMixer::Update(0.001f);
        EXPECT_EQ(source.oneShotCount(), c.played ? 1 : 0);
        EXPECT_FALSE(recipe.ranOnFrameThread);
    }
}

TEST_F(BackgroundSynthesis, SamplesAskedForBeforeTheWorkerIsDoneWaitForItsResult) {
    auto clip = held.Clip("chime", 0.5f);
    clip->Prepare();
    clip->Prepare();  // once on its way, not again
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held.release = true;
    });
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(eng::synth::SampleCount(0.5f)));
    releaser.join();
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(held.runs, 1);
    EXPECT_FALSE(held.ranOnFrameThread);
}

}  // namespace
