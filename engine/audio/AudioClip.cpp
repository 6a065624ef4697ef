#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace eng {

namespace {

// Out-of-range samples would wrap when converted to integers; keep them in range.
void Clamp(std::vector<float>& samples) {
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)) {
    Clamp(samples_);
}

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> synthesise,
                     int sampleRate)
    : name_(std::move(name)),
      synthesise_(std::move(synthesise)),
      sampleRate_(std::max(1, sampleRate)) {}

void AudioClip::Synthesise() const {
    auto recipe = std::move(synthesise_);
    synthesise_ = nullptr;
    samples_ = recipe();
    Clamp(samples_);
}

int AudioClip::sampleCount() const {
    if (!synthesise_) return static_cast<int>(samples_.size());
    if (measuredCount_ < 0) {
        synth::LengthsOnly measuring;
        measuredCount_ = static_cast<int>(synthesise_().size());
    }
    return measuredCount_;
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount()) / static_cast<float>(sampleRate_);
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    const std::vector<float>& samples = this->samples();
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace eng
