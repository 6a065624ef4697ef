/*
 * Builds sounds as mono float buffers. Tone, Pluck and Fm size a buffer and fill it, and the
 * shapers, filters and mixers then rework buffers in place. Under LengthsOnly, sample work is
 * skipped but sizing still happens, so a recipe yields the same length in both modes; code that
 * changes a size must therefore do so before its LengthsOnly return. Filtering goes through
 * Biquad, which carries its history from one sample to the next, and Echo and Mix grow buffers
 * through Lengthen.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Band-limited step correction for square and saw edges; removes most of the harsh aliasing.
float PolyBlep(float t, float dt) {
    // t is the phase in 0..1 and dt the phase step per sample, so only samples within one step of
    // the wrap are corrected. Just after it, t = 0.05 with dt = 0.1 becomes 0.5 and gives -0.25;
    // just before it, t = 0.95 gives +0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Second-order recursive filter: x1, x2 hold the last two inputs and y1, y2 the last two outputs.
// The default coefficients pass the input through unchanged. Set leaves the history alone, so
// FilterSweep can retune the filter midway through a buffer.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    enum class Kind { LowPass, HighPass, BandPass };
    void Set(Kind kind, float hz, float q, int rate) {
        // The upper bound keeps w below pi, so sw and alpha stay positive; at 44100 the highest
        // cutoff is 19845 Hz.
        hz = std::clamp(hz, 10.0f, rate * 0.45f);
        q = std::max(q, 0.05f);
        float w = kTwoPi * hz / static_cast<float>(rate);
        float cw = std::cos(w), sw = std::sin(w);
        float alpha = sw / (2.0f * q);
        float a0 = 1.0f + alpha;
        float nb0, nb1, nb2;
        switch (kind) {
            case Kind::LowPass:
                nb0 = (1 - cw) / 2;
                nb1 = 1 - cw;
                nb2 = (1 - cw) / 2;
                break;
            case Kind::HighPass:
                nb0 = (1 + cw) / 2;
                nb1 = -(1 + cw);
                nb2 = (1 + cw) / 2;
                break;
            default:  // band-pass, 0 dB peak gain
                nb0 = alpha;
                nb1 = 0;
                nb2 = -alpha;
                break;
        }
        // Dividing by a0 here spares Process that term. For the low-pass, the b values and 1 + a1
        // + a2 both sum to 2(1 - cw)/a0, so a constant input settles at its own level.
        b0 = nb0 / a0;
        b1 = nb1 / a0;
        b2 = nb2 / a0;
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
    float Process(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older slot is filled before the newer one is overwritten; swapping the order would
        // lose a sample of history.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

void Filter(Buffer& buffer, Biquad::Kind kind, float hz, float q, int rate) {
    if (LengthsOnly::active()) return;
    // Each call starts from zero history, so filtering a sound in pieces differs from filtering it
    // whole.
    Biquad f;
    f.Set(kind, hz, q, rate);
    for (float& s : buffer) s = f.Process(s);
}

void FilterSweep(Buffer& buffer, Biquad::Kind kind, float fromHz, float toHz, float q, int rate) {
    if (LengthsOnly::active()) return;
    Biquad f;
    const size_t n = buffer.size();
    // Positive ends keep the ratio given to pow valid. The glide is even in octaves: from 200 to
    // 3200 Hz it passes 800 halfway.
    fromHz = std::max(fromHz, 10.0f);
    toHz = std::max(toHz, 10.0f);
    for (size_t i = 0; i < n; ++i) {
        // Set costs a cos and a sin, and the glide a pow, so the cutoff moves in steps of 32
        // samples.
        if (i % 32 == 0) {
            float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            f.Set(kind, fromHz * std::pow(toHz / fromHz, t), q, rate);
        }
        buffer[i] = f.Process(buffer[i]);
    }
}

}  // namespace

float NoiseSource::Next() {
    // These steps turn only zero into zero, so the nonzero state set by the constructor never
    // sticks there.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

namespace {

// Lengthens a buffer with silence. Measuring lengths, the buffer holds only zeros: the old storage
// is let go before the longer one is made, so the two are never held at once.
void Lengthen(Buffer& buffer, size_t size) {
    if (buffer.size() >= size) return;
    // Swapping with a temporary really frees the storage, where clear() would keep the capacity.
    if (LengthsOnly::active()) Buffer().swap(buffer);
    buffer.resize(size, 0.0f);
}

}  // namespace

// Rounds to the nearest sample, and negative times count as zero: 0.2 s at 44100 gives 8820.
int SampleCount(float seconds, int rate) {
    return std::max(0, static_cast<int>(std::lround(std::max(0.0f, seconds) * rate)));
}

Buffer Silence(float seconds, int rate) {
    return Buffer(SampleCount(seconds, rate), 0.0f);
}

float NoteFrequency(float midiNote) {
    // Twelve notes double the frequency, so 81 gives 880 Hz; fractional notes fall in between.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

Buffer Tone(const ToneSpec& spec, int rate) {
    const int n = SampleCount(spec.duration, rate);
    Buffer out(n, 0.0f);
    if (LengthsOnly::active()) return out;
    const double f0 = std::max(spec.frequency, 1.0f);
    // Without an end frequency both ends are equal, so ratio is 1 and increment 0.
    const double f1 = spec.frequencyEnd > 0 ? spec.frequencyEnd : f0;
    // Glides step by a constant ratio (exponential) or amount (linear) per sample; the vibrato
    // is a rotating phasor. No pow or sin per sample on these paths.
    const double steps = std::max(1, n - 1);
    // There are n - 1 steps, so the last sample lands on f1: 880 to 220 over three samples has
    // ratio 0.5 and plays 880, 440, 220.
    const double ratio = std::pow(f1 / f0, 1.0 / steps);
    const double increment = (f1 - f0) / steps;
    const double vibratoStep = kTwoPi * spec.vibratoHz / rate;
    const double vc = std::cos(vibratoStep), vs = std::sin(vibratoStep);
    double vibX = 1, vibY = 0;
    double f = f0;
    NoiseSource noise(spec.seed);
    double phase = 0;
    float brown = 0;
    const float duty = std::clamp(spec.dutyCycle, 0.05f, 0.95f);
    for (int i = 0; i < n; ++i) {
        double freq = f;
        if (spec.vibratoDepth > 0) {
            freq *= 1.0 + spec.vibratoDepth * vibY;
            // x holds the new value back because the next line still needs the old vibX.
            double x = vibX * vc - vibY * vs;
            vibY = vibX * vs + vibY * vc;
            vibX = x;
        }
        // The cap at half a cycle per sample also means one subtraction is enough to wrap the
        // phase below.
        const float dt = static_cast<float>(std::min(freq / rate, 0.5));
        const float ph = static_cast<float>(phase);
        float v = 0;
        switch (spec.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * ph);
                break;
            case Wave::Square:
                v = ph < duty ? 1.0f : -1.0f;
                v += PolyBlep(ph, dt);
                // Shifts the phase so the falling edge at duty lands on 0: with duty 0.5, ph =
                // 0.55 becomes 0.05. It is subtracted because this edge goes down.
                v -= PolyBlep(std::fmod(ph + 1.0f - duty, 1.0f), dt);
                break;
            case Wave::Triangle:
                v = 1.0f - 4.0f * std::fabs(ph - 0.5f);
                break;
            case Wave::Saw:
                v = 2.0f * ph - 1.0f - PolyBlep(ph, dt);
                break;
            case Wave::Noise:
                v = noise.Next();
                break;
            case Wave::BrownNoise:
                // The divisor leaks a little of the sum on each sample, so it cannot drift away:
                // from 1, the largest step gives 1.02 / 1.02 = 1.
                brown = (brown + 0.02f * noise.Next()) / 1.02f;
                v = brown * 3.5f;
                break;
        }
        out[i] = v * spec.volume;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        // The glide advances f rather than freq, so vibrato never builds up in the base pitch.
        f = spec.exponentialGlide ? f * ratio : f + increment;
    }
    ApplyEnvelope(out, spec.envelope, rate);
    return out;
}

Buffer Pluck(float frequency, float duration, float volume, float brightness, uint32_t seed,
             int rate) {
    const int n = SampleCount(duration, rate);
    Buffer out(n, 0.0f);
    if (LengthsOnly::active()) return out;
    frequency = std::clamp(frequency, 20.0f, rate / 4.0f);
    // The delay line holds whole samples, so pitch is approximate: 440 Hz at 44100 asks for 100.23
    // and gets 100.
    const int period = std::max(2, static_cast<int>(std::lround(rate / frequency)));
    Buffer line(period);
    NoiseSource noise(seed);
    // A softer (low-passed) burst gives a rounder, less bright string.
    float smooth = 0, mix = std::clamp(brightness, 0.05f, 1.0f);
    for (float& s : line) {
        smooth += (noise.Next() - smooth) * mix;
        s = smooth;
    }
    // Loss per pass so the string has faded by about 40 dB at the end of `duration`.
    const float loss = std::pow(0.01f, 1.0f / std::max(1.0f, duration * frequency));
    int idx = 0;
    for (int i = 0; i < n; ++i) {
        int next = (idx + 1) % period;
        float y = line[idx];
        // Averaging with the sample due next dulls the string on every pass. loss also acts once
        // per pass: 2 s at 220 Hz is 440 passes of about 0.9896, which multiply to 0.01.
        line[idx] = 0.5f * (line[idx] + line[next]) * loss;
        out[i] = y;
        idx = next;
    }
    // The burst's level depends on seed and brightness, so the peak is set afterwards.
    Normalize(out, volume);
    FadeOut(out, std::min(0.02f, duration * 0.2f), rate);
    return out;
}

Buffer Fm(float frequency, float ratio, float index, float duration, float volume,
          float decaySeconds, int rate) {
    const int n = SampleCount(duration, rate);
    Buffer out(n, 0.0f);
    if (LengthsOnly::active()) return out;
    decaySeconds = std::max(decaySeconds, 0.001f);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        float amp = std::exp(-t / decaySeconds);
        // The modulation fades faster than the loudness, so the sound starts bright and ends
        // purer: at t = decaySeconds, amp is 0.37 but idx is down to 0.19 of index.
        float idx = index * std::exp(-t / (decaySeconds * 0.6f));
        float mod = std::sin(kTwoPi * frequency * ratio * t);
        out[i] = volume * amp * std::sin(kTwoPi * frequency * t + idx * mod);
    }
    FadeIn(out, 0.002f, rate);
    FadeOut(out, std::min(0.02f, duration * 0.2f), rate);
    return out;
}

void ApplyEnvelope(Buffer& buffer, const Envelope& e, int rate) {
    if (LengthsOnly::active()) return;
    const int n = static_cast<int>(buffer.size());
    const float a = std::max(e.attack, 0.0f), d = std::max(e.decay, 0.0f);
    const float r = std::max(e.release, 0.0f);
    const float total = static_cast<float>(n) / rate;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        float level;
        // A zero attack or decay never enters its branch, so neither division can be by zero.
        if (t < a) {
            level = t / a;
        } else if (t < a + d) {
            level = 1.0f - (1.0f - e.sustain) * (t - a) / d;
        } else {
            level = e.sustain;
        }
        float remaining = total - t;
        // Release scales whatever level the earlier stages gave, so a sound shorter than its
        // attack still fades out.
        if (r > 0 && remaining < r) level *= std::max(0.0f, remaining / r);
        buffer[i] *= level;
    }
}

void ApplyDecay(Buffer& buffer, float seconds, int rate) {
    if (LengthsOnly::active()) return;
    // Multiplying by k on each sample replaces an exp per sample; after seconds * rate samples the
    // product is 1/e.
    const float k = std::exp(-1.0f / (std::max(seconds, 1e-4f) * rate));
    float level = 1.0f;
    for (float& s : buffer) {
        s *= level;
        level *= k;
    }
}

void FadeIn(Buffer& buffer, float seconds, int rate) {
    if (LengthsOnly::active()) return;
    const int n = std::min<int>(SampleCount(seconds, rate), static_cast<int>(buffer.size()));
    // The first sample becomes zero. An empty buffer or zero time gives n = 0, and the loop, with
    // its division, does not run.
    for (int i = 0; i < n; ++i) buffer[i] *= static_cast<float>(i) / n;
}

void FadeOut(Buffer& buffer, float seconds, int rate) {
    if (LengthsOnly::active()) return;
    const int size = static_cast<int>(buffer.size());
    const int n = std::min<int>(SampleCount(seconds, rate), size);
    // Counts back from the end, so the last sample becomes zero; with n = 4 the final gains are
    // 0.75, 0.5, 0.25, 0.
    for (int i = 0; i < n; ++i) buffer[size - 1 - i] *= static_cast<float>(i) / n;
}

void Gain(Buffer& buffer, float gain) {
    if (LengthsOnly::active()) return;
    for (float& s : buffer) s *= gain;
}

void Normalize(Buffer& buffer, float peak) {
    if (LengthsOnly::active()) return;
    float max = 0;
    for (float s : buffer) max = std::max(max, std::fabs(s));
    if (max > 1e-9f) Gain(buffer, peak / max);
}

void SoftClip(Buffer& buffer, float drive) {
    if (LengthsOnly::active()) return;
    // norm keeps an input of 1 at 1 for drives from 0.01 up, while quieter samples rise: at drive
    // 1.5, 0.5 becomes about 0.70.
    const float norm = 1.0f / std::tanh(std::max(drive, 0.01f));
    for (float& s : buffer) s = std::tanh(s * drive) * norm;
}

void LowPass(Buffer& b, float hz, float q, int rate) {
    Filter(b, Biquad::Kind::LowPass, hz, q, rate);
}
void HighPass(Buffer& b, float hz, float q, int rate) {
    Filter(b, Biquad::Kind::HighPass, hz, q, rate);
}
void BandPass(Buffer& b, float hz, float q, int rate) {
    Filter(b, Biquad::Kind::BandPass, hz, q, rate);
}
void LowPassSweep(Buffer& b, float from, float to, float q, int rate) {
    FilterSweep(b, Biquad::Kind::LowPass, from, to, q, rate);
}
void BandPassSweep(Buffer& b, float from, float to, float q, int rate) {
    FilterSweep(b, Biquad::Kind::BandPass, from, to, q, rate);
}

void Echo(Buffer& buffer, float delaySeconds, float feedback, float wet, bool keepLength,
          int rate) {
    // At least one sample, so the loop below reads only echo values already computed.
    const int delay = std::max(1, SampleCount(delaySeconds, rate));
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    if (!keepLength) {
        // Long enough for the repeats to fall below -60 dB, but never more than three seconds.
        float repeats = feedback > 0 ? std::log(0.001f) / std::log(feedback) : 1.0f;
        // With a 0.25 s delay and feedback 0.5, repeats is about 9.97 and the tail about 2.74 s,
        // just under the cap.
        int tail = std::min(SampleCount(3.0f, rate), static_cast<int>(repeats * delay) + delay);
        Lengthen(buffer, buffer.size() + tail);
    }
    if (LengthsOnly::active()) return;
    Buffer echo(buffer.size(), 0.0f);
    for (size_t i = delay; i < buffer.size(); ++i)
        echo[i] = buffer[i - delay] + feedback * echo[i - delay];
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += wet * echo[i];
}

void Mix(Buffer& target, const Buffer& source, float atSeconds, float gain, int rate) {
    const size_t start = static_cast<size_t>(SampleCount(atSeconds, rate));
    // target and source must be different buffers, since growing one would change the other's size
    // during the mix.
    Lengthen(target, start + source.size());
    if (LengthsOnly::active()) return;
    for (size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void MixWrapped(Buffer& target, const Buffer& source, float atSeconds, float gain, int rate) {
    // An empty target has no position to wrap to, and the modulo below would divide by zero.
    if (target.empty() || LengthsOnly::active()) return;
    const size_t size = target.size();
    size_t at = static_cast<size_t>(SampleCount(atSeconds, rate)) % size;
    for (size_t i = 0; i < source.size(); ++i) {
        target[at] += source[i] * gain;
        // A source longer than the target goes round several times, adding to itself.
        if (++at == size) at = 0;
    }
}

Buffer Concat(const std::vector<Buffer>& parts) {
    Buffer out;
    // Needs no LengthsOnly test: silent parts join into a silent buffer of the summed length.
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace eng::synth
