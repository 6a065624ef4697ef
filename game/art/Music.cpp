// The music loops and the sea's ambience. Every note is mixed with wrap-around, so tails that ring
// past the loop point come in at its start and the loop never clicks.
#include <cmath>
#include <vector>

#include "game/art/SoundDesign.h"

namespace game::art::sound {

using namespace eng::synth;

namespace {

struct Chord {
    int root;                // MIDI note of the bass
    std::vector<int> tones;  // MIDI notes of the chord
};

Buffer Bass(float midi, float seconds, float volume) {
    ToneSpec s;
    s.wave = Wave::Triangle;
    s.frequency = NoteFrequency(midi);
    s.duration = seconds;
    s.volume = volume;
    s.envelope = {0.01f, seconds * 0.4f, 0.5f, seconds * 0.3f};
    Buffer b = Tone(s);
    ToneSpec sub = s;
    sub.wave = Wave::Sine;
    sub.volume = volume * 0.6f;
    Mix(b, Tone(sub), 0);
    return b;
}

Buffer Pad(const std::vector<int>& tones, float seconds, float volume) {
    Buffer b;
    int i = 0;
    for (int n : tones) {
        for (float detune : {0.997f, 1.003f}) {
            ToneSpec s;
            s.wave = Wave::Saw;
            s.frequency = NoteFrequency(static_cast<float>(n)) * detune;
            s.duration = seconds;
            s.volume = volume;
            s.vibratoHz = 0.3f + 0.1f * i++;
            s.vibratoDepth = 0.002f;
            s.envelope = {seconds * 0.3f, 0, 1, seconds * 0.35f};
            Mix(b, Tone(s), 0);
        }
    }
    LowPass(b, 1100, 0.6f);
    return b;
}

Buffer Kick(float volume) {
    ToneSpec s;
    s.frequency = 120;
    s.frequencyEnd = 45;
    s.duration = 0.25f;
    s.volume = volume;
    s.envelope = {0.002f, 0, 1, 0.2f};
    Buffer b = Tone(s);
    ApplyDecay(b, 0.08f);
    return b;
}

Buffer Shaker(float volume, uint32_t seed, float seconds = 0.05f) {
    ToneSpec s;
    s.wave = Wave::Noise;
    s.duration = seconds;
    s.volume = volume;
    s.seed = seed;
    s.envelope = {0.004f, 0, 1, seconds * 0.8f};
    Buffer b = Tone(s);
    HighPass(b, 6000);
    return b;
}

Buffer Marimba(float midi, float seconds, float volume) {
    return Fm(NoteFrequency(midi), 1.0f, 1.3f, seconds, volume, seconds * 0.25f);
}

}  // namespace

Buffer CalmMusic() {
    // C - Am - F - G, twice, at 100 beats a minute: warm pad, walking bass, plucked arpeggios, a
    // marimba tune and a light shaker.
    const float beat = 0.6f, bar = beat * 4;
    const std::vector<Chord> chords = {
        {36, {60, 64, 67}}, {33, {57, 60, 64}}, {29, {57, 60, 65}}, {31, {59, 62, 67}}};
    const int bars = 8;
    Buffer out = Silence(bar * bars);
    // The tune: one note per beat (0 = rest), eight bars.
    const int tune[bars][4] = {{76, 0, 79, 76},  {72, 0, 76, 0}, {77, 76, 74, 72}, {74, 0, 0, 71},
                               {76, 79, 81, 79}, {76, 0, 72, 0}, {77, 81, 79, 77}, {74, 0, 72, 0}};
    // The chords repeat, so each pad is rendered once.
    std::vector<Buffer> pads;
    for (const Chord& ch : chords) pads.push_back(Pad(ch.tones, bar + 0.6f, 0.05f));
    for (int b = 0; b < bars; ++b) {
        const Chord& ch = chords[b % 4];
        const float t0 = b * bar;
        MixWrapped(out, pads[b % 4], t0);
        MixWrapped(out, Bass(ch.root, beat * 1.8f, 0.35f), t0);
        MixWrapped(out, Bass(ch.root + 7.0f, beat * 1.8f, 0.28f), t0 + 2 * beat);
        // Arpeggio in eighths: up and down the chord an octave up.
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            int note = ch.tones[pattern[e]] + 12;
            MixWrapped(out,
                       Pluck(NoteFrequency(static_cast<float>(note)), 0.6f, 0.12f, 0.45f,
                             static_cast<uint32_t>(b * 8 + e + 1)),
                       t0 + e * beat * 0.5f);
        }
        for (int q = 0; q < 4; ++q) {
            if (tune[b][q] > 0)
                MixWrapped(out, Marimba(static_cast<float>(tune[b][q]), 0.9f, 0.22f),
                           t0 + q * beat);
            MixWrapped(out, Shaker(q % 2 ? 0.08f : 0.05f, static_cast<uint32_t>(b * 4 + q + 7)),
                       t0 + q * beat + beat * 0.5f);
        }
        MixWrapped(out, Kick(0.35f), t0);
        MixWrapped(out, Kick(0.2f), t0 + 2 * beat);
    }
    SoftClip(out, 1.2f);
    Normalize(out, 0.8f);
    return out;
}

Buffer TenseMusic() {
    // A minor at 128 beats a minute: driving eighth-note bass, ticking hats and stabs that climb
    // to a dominant chord, waiting to be resolved.
    const float beat = 60.0f / 128.0f, bar = beat * 4;
    const std::vector<Chord> chords = {
        {33, {57, 60, 64}}, {33, {57, 60, 64}}, {29, {57, 60, 65}}, {28, {56, 59, 64}}};
    Buffer out = Silence(bar * 4);
    for (int b = 0; b < 4; ++b) {
        const Chord& ch = chords[b];
        const float t0 = b * bar;
        for (int e = 0; e < 8; ++e) {
            ToneSpec s;
            s.wave = Wave::Saw;
            s.frequency = NoteFrequency(ch.root + (e % 4 == 3 ? 12.0f : 0.0f));
            s.duration = beat * 0.45f;
            s.volume = 0.3f;
            s.envelope = {0.005f, 0.05f, 0.6f, 0.05f};
            Buffer note = Tone(s);
            LowPass(note, 700, 1.2f);
            MixWrapped(out, note, t0 + e * beat * 0.5f);
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            float v = sixteenth % 4 == 2 ? 0.09f : 0.04f;
            MixWrapped(out, Shaker(v, static_cast<uint32_t>(b * 16 + sixteenth + 3), 0.03f),
                       t0 + sixteenth * beat * 0.25f);
        }
        for (int q : {0, 3}) {  // stabs on 1 and the "and" of 2
            float at = t0 + (q == 0 ? 0.0f : beat * 1.5f);
            for (int n : ch.tones) {
                ToneSpec s;
                s.wave = Wave::Square;
                s.frequency = NoteFrequency(static_cast<float>(n));
                s.duration = beat * 0.4f;
                s.volume = 0.07f;
                s.dutyCycle = 0.3f;
                s.envelope = {0.005f, 0.1f, 0.4f, 0.05f};
                Buffer stab = Tone(s);
                LowPass(stab, 2200);
                MixWrapped(out, stab, at);
            }
        }
        for (int q = 0; q < 4; ++q) MixWrapped(out, Kick(q % 2 == 0 ? 0.4f : 0.25f), t0 + q * beat);
    }
    // A rising tone across the last bar builds the suspense.
    ToneSpec riser;
    riser.wave = Wave::Triangle;
    riser.frequency = NoteFrequency(64);
    riser.frequencyEnd = NoteFrequency(76);
    riser.duration = bar;
    riser.volume = 0.08f;
    riser.envelope = {bar * 0.8f, 0, 1, 0.05f};
    MixWrapped(out, Tone(riser), bar * 3);
    SoftClip(out, 1.3f);
    Normalize(out, 0.8f);
    return out;
}

Buffer WaterAmbience() {
    // Surf: slow swells of filtered noise (two per loop), with small lapping splashes.
    const float seconds = 8.0f, fade = 1.0f;
    ToneSpec s;
    s.wave = Wave::BrownNoise;
    s.duration = seconds + fade;
    s.volume = 1.0f;
    s.seed = 909;
    s.envelope = {0, 0, 1, 0};
    Buffer raw = Tone(s);
    LowPass(raw, 900, 0.6f);
    ToneSpec hiss = s;
    hiss.wave = Wave::Noise;
    hiss.volume = 0.12f;
    Buffer h = Tone(hiss);
    BandPass(h, 2500, 0.7f);
    Mix(raw, h, 0);
    // Crossfade the extra second over the start so the noise itself loops.
    const int n = SampleCount(seconds), f = SampleCount(fade);
    Buffer out(raw.begin(), raw.begin() + n);
    for (int i = 0; i < f; ++i) {
        float t = static_cast<float>(i) / f;
        out[i] = out[i] * t + raw[n + i] * (1 - t);
    }
    for (int i = 0; i < n; ++i) {
        float phase = static_cast<float>(i) / n * 2.0f * 2.0f * 3.14159265f;  // two swells
        out[i] *= 0.55f + 0.45f * (0.5f - 0.5f * std::cos(phase));
    }
    NoiseSource r(910);
    for (int i = 0; i < 5; ++i) {
        float at = (i + 0.5f) * seconds / 5 + r.Next() * 0.3f;
        ToneSpec lap;
        lap.wave = Wave::Noise;
        lap.duration = 0.25f;
        lap.volume = 0.25f;
        lap.seed = 911 + i;
        lap.envelope = {0.03f, 0.05f, 0.5f, 0.15f};
        Buffer l = Tone(lap);
        BandPass(l, 1400 + 300 * r.Next(), 1.0f);
        MixWrapped(out, l, at);
    }
    Normalize(out, 0.6f);
    return out;
}

}  // namespace game::art::sound
