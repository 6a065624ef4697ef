#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)) {
    // Out-of-range samples would wrap when converted to integers; keep them in range.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace eng
