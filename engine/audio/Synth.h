#pragma once
// A small synthesiser for building clips in code: oscillators with pitch glides, noise, envelopes,
// filters, plucked strings, FM bells and mixing helpers. Everything works on mono float buffers at
// one sample rate; results are plain vectors, ready for AudioClip.
//
//   auto zap = synth::Tone({.wave = synth::Wave::Square, .frequency = 880, .frequencyEnd = 220,
//                           .duration = 0.3f});
//   synth::LowPass(zap, 2000);
#include <cstdint>
#include <vector>

#include "engine/core/ScopedMode.h"

namespace eng::synth {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise, BrownNoise };

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.0f;     // seconds from full level down to `sustain`
    float sustain = 1.0f;   // level held until the release starts
    float release = 0.05f;  // seconds to silence at the end of the sound
};

struct ToneSpec {
    Wave wave = Wave::Sine;
    float frequency = 440;   // Hz at the start
    float frequencyEnd = 0;  // Hz at the end; 0 keeps `frequency`
    float duration = 0.2f;   // seconds
    float volume = 0.8f;     // peak level
    Envelope envelope{};
    float dutyCycle = 0.5f;  // square wave only
    float vibratoHz = 0;     // pitch wobble
    float vibratoDepth = 0;  // fraction of the frequency
    bool exponentialGlide = true;
    uint32_t seed = 1;  // noise waves
};

// While one of these lives, every function here keeps only the lengths of its buffers: sounds come
// out silent (all zeros) but exactly as long as they would be, at a tiny fraction of the work. A
// clip's length can so be known without synthesising it (recipes must not cut their length by
// what the samples hold).
using LengthsOnly = ScopedMode<struct LengthsOnlyTag>;

int SampleCount(float seconds, int rate = kSampleRate);
Buffer Silence(float seconds, int rate = kSampleRate);
// MIDI note number to Hz (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

Buffer Tone(const ToneSpec& spec, int rate = kSampleRate);
// Karplus-Strong plucked string: warm, decays by itself. `brightness` 0..1.
Buffer Pluck(float frequency, float duration, float volume = 0.7f, float brightness = 0.5f,
             uint32_t seed = 1, int rate = kSampleRate);
// Two-operator FM: bells (ratio 3.5, index 3), electric pianos (ratio 1, index 1.5), metal hits.
Buffer Fm(float frequency, float ratio, float index, float duration, float volume = 0.7f,
          float decaySeconds = 0.4f, int rate = kSampleRate);

// --- shaping (in place) ---------------------------------------------------------------------
void ApplyEnvelope(Buffer& buffer, const Envelope& envelope, int rate = kSampleRate);
// Exponential decay with the given time constant (level 1/e after `seconds`).
void ApplyDecay(Buffer& buffer, float seconds, int rate = kSampleRate);
void FadeIn(Buffer& buffer, float seconds, int rate = kSampleRate);
void FadeOut(Buffer& buffer, float seconds, int rate = kSampleRate);
void Gain(Buffer& buffer, float gain);
// Scales so the loudest sample is `peak` (a silent buffer stays silent).
void Normalize(Buffer& buffer, float peak = 0.9f);
// tanh saturation: warmth and loudness without hard clipping.
void SoftClip(Buffer& buffer, float drive = 1.5f);

// --- filters (in place; 12 dB/octave biquads) ---------------------------------------------
void LowPass(Buffer& buffer, float cutoffHz, float q = 0.707f, int rate = kSampleRate);
void HighPass(Buffer& buffer, float cutoffHz, float q = 0.707f, int rate = kSampleRate);
void BandPass(Buffer& buffer, float centreHz, float q = 1.0f, int rate = kSampleRate);
// Low-pass whose cutoff glides exponentially from `fromHz` to `toHz` over the buffer.
void LowPassSweep(Buffer& buffer, float fromHz, float toHz, float q = 0.707f,
                  int rate = kSampleRate);
void BandPassSweep(Buffer& buffer, float fromHz, float toHz, float q = 1.0f,
                   int rate = kSampleRate);
// Feedback echo; the buffer grows by the tail unless `keepLength`.
void Echo(Buffer& buffer, float delaySeconds, float feedback, float wet, bool keepLength = false,
          int rate = kSampleRate);

// --- mixing -------------------------------------------------------------------------------
// Adds `source` × gain into `target` starting at `atSeconds`; grows `target` when needed.
void Mix(Buffer& target, const Buffer& source, float atSeconds, float gain = 1.0f,
         int rate = kSampleRate);
// Like Mix, but what runs past the end wraps to the start: for seamless loops whose notes ring
// across the loop point. `target` keeps its length.
void MixWrapped(Buffer& target, const Buffer& source, float atSeconds, float gain = 1.0f,
                int rate = kSampleRate);
Buffer Concat(const std::vector<Buffer>& parts);

// Deterministic noise source shared by the oscillators (xorshift).
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();  // uniform in [-1, 1]
  private:
    uint32_t state_;
};

}  // namespace eng::synth
