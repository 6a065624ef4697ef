/*
 * Checks the synthesis functions by measuring the buffers they return instead of comparing them
 * with stored samples. Rms gives the level of a stretch and ZeroCrossings stands in for pitch, so
 * the limits are mostly ratios and tolerances, exact only where the result is plain arithmetic.
 * Sources of known pitch and level are made first, then filtered, mixed or echoed. The tests share
 * no state.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace synth = eng::synth;

// Measures the half-open range from `from` to `to`, which must not be empty or the division gives
// NaN. The sum is a double so that thousands of small squares add up without losing precision.
float Rms(const synth::Buffer& b, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += b[i] * b[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Zero counts as not negative, so silence has no crossings and a wave that only touches zero from
// above adds none.
int ZeroCrossings(const synth::Buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0) != (b[i] < 0);
    return n;
}

TEST(SynthTest, ToneHasItsLengthLevelAndPitch) {
    struct Case {
        synth::Wave wave;
        float frequency;
    };
    for (Case c : {Case{synth::Wave::Sine, 440}, Case{synth::Wave::Square, 220},
                   Case{synth::Wave::Triangle, 330}, Case{synth::Wave::Saw, 110}}) {
        synth::ToneSpec spec;
        spec.wave = c.wave;
        spec.frequency = c.frequency;
        // Over half a second the expected crossings equal the frequency: 2 * 440 * 0.5 = 440 for
        // the sine.
        spec.duration = 0.5f;
        spec.volume = 0.6f;
        spec.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
        synth::Buffer b = synth::Tone(spec);
        ASSERT_EQ(b.size(), static_cast<size_t>(synth::kSampleRate / 2));
        float peak = 0;
        for (float s : b) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.6f, 0.1f) << static_cast<int>(c.wave);
        // Two zero crossings per cycle.
        EXPECT_NEAR(ZeroCrossings(b), 2 * c.frequency * 0.5f, 4) << static_cast<int>(c.wave);
    }
}

TEST(SynthTest, GlideEnvelopeAndNoiseAreShapedAsAsked) {
    synth::ToneSpec spec;
    spec.frequency = 2000;
    spec.frequencyEnd = 200;
    spec.duration = 1.0f;
    spec.envelope = {0.05f, 0.0f, 1.0f, 0.2f};
    synth::Buffer b = synth::Tone(spec);
    EXPECT_EQ(b.front(), 0.0f);          // attack starts from silence
    EXPECT_NEAR(b.back(), 0.0f, 1e-3f);  // release ends in silence
    const size_t q = b.size() / 4;
    // `last` is the third quarter; the fourth holds the release, where the fade would disturb the
    // count.
    synth::Buffer first(b.begin(), b.begin() + q), last(b.end() - 2 * q, b.end() - q);
    EXPECT_GT(ZeroCrossings(first), 3 * ZeroCrossings(last));  // the pitch falls

    synth::ToneSpec noise;
    noise.wave = synth::Wave::Noise;
    noise.duration = 0.2f;
    noise.seed = 5;
    EXPECT_EQ(synth::Tone(noise), synth::Tone(noise));  // same seed, same noise
    noise.seed = 6;
    synth::Buffer other = synth::Tone(noise);
    noise.seed = 5;
    EXPECT_NE(synth::Tone(noise), other);
}

TEST(SynthTest, FiltersPassAndStopTheRightBands) {
    synth::ToneSpec low, high;
    low.frequency = 100;
    high.frequency = 8000;
    low.duration = high.duration = 0.5f;
    low.envelope = high.envelope = {0, 0, 1, 0};
    const size_t n = synth::SampleCount(0.5f);
    synth::Buffer l = synth::Tone(low), h = synth::Tone(high);
    // Only the second half is measured, so a filter's start-up transient has died down.
    const float lRms = Rms(l, n / 2, n), hRms = Rms(h, n / 2, n);

    synth::Buffer lp = h;
    synth::LowPass(lp, 500);
    // 8000 Hz is 16 times the cutoff, where a first-order slope would still leave about 1/16, so
    // 2% demands a steeper one.
    EXPECT_LT(Rms(lp, n / 2, n), hRms * 0.02f);
    synth::Buffer lpPass = l;
    synth::LowPass(lpPass, 500);
    EXPECT_GT(Rms(lpPass, n / 2, n), lRms * 0.9f);

    synth::Buffer hp = l;
    synth::HighPass(hp, 2000);
    EXPECT_LT(Rms(hp, n / 2, n), lRms * 0.02f);

    synth::Buffer bp = h;
    synth::BandPass(bp, 8000, 2.0f);
    EXPECT_GT(Rms(bp, n / 2, n), hRms * 0.8f);
    synth::Buffer bpStop = l;
    synth::BandPass(bpStop, 8000, 2.0f);
    EXPECT_LT(Rms(bpStop, n / 2, n), lRms * 0.05f);
}

TEST(SynthTest, PluckAndBellDieAway) {
    synth::Buffer pluck = synth::Pluck(220, 1.0f, 0.7f);
    ASSERT_EQ(pluck.size(), static_cast<size_t>(synth::kSampleRate));
    const size_t tenth = pluck.size() / 10;
    EXPECT_GT(Rms(pluck, 0, tenth), 10 * Rms(pluck, pluck.size() - tenth, pluck.size()));
    float peak = 0;
    for (float s : pluck) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.7f, 1e-3f);

    synth::Buffer bell = synth::Fm(880, 3.5f, 3.0f, 1.0f, 0.5f, 0.3f);
    EXPECT_GT(Rms(bell, 0, tenth), 10 * Rms(bell, bell.size() - tenth, bell.size()));
}

TEST(SynthTest, MixingGrowsOrWrapsAndEchoAddsATail) {
    synth::Buffer a(100, 0.0f), one(10, 1.0f);
    // Offsets are in seconds: this one is sample 95, so ten samples end at 105 and the buffer
    // grows by five.
    synth::Mix(a, one, 95.0f / synth::kSampleRate, 0.5f);
    EXPECT_EQ(a.size(), 105u);
    EXPECT_FLOAT_EQ(a[104], 0.5f);

    synth::Buffer loop(100, 0.0f);
    synth::MixWrapped(loop, one, 95.0f / synth::kSampleRate);
    EXPECT_EQ(loop.size(), 100u);  // a loop keeps its length
    EXPECT_FLOAT_EQ(loop[99], 1.0f);
    EXPECT_FLOAT_EQ(loop[4], 1.0f);  // the overhang rings at the start
    EXPECT_FLOAT_EQ(loop[5], 0.0f);

    synth::Buffer click(1000, 0.0f);
    click[0] = 1.0f;
    synth::Echo(click, 0.01f, 0.5f, 0.5f);
    EXPECT_GT(click.size(), 1000u);
    // Each repeat is half the one before: 1, 0.5, 0.25.
    EXPECT_FLOAT_EQ(click[synth::SampleCount(0.01f)], 0.5f);
    EXPECT_FLOAT_EQ(click[2 * synth::SampleCount(0.01f)], 0.25f);

    synth::Buffer quiet = {0.1f, -0.2f};
    synth::Normalize(quiet, 0.8f);
    // The peak is 0.2, so everything is scaled by 4 and the sign stays.
    EXPECT_FLOAT_EQ(quiet[1], -0.8f);
    synth::Buffer silent(4, 0.0f);
    // Silence has no peak to scale by; it must stay zero, not become NaN.
    synth::Normalize(silent);
    EXPECT_EQ(silent, synth::Buffer(4, 0.0f));
}

}  // namespace
