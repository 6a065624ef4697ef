/*
 * Holds a sound's samples, or the recipe for them. A set synthesise_ means the samples are not in
 * samples_ yet; samples() then calls Synthesise, which takes the worker's result if Prepare queued
 * one and otherwise runs the recipe on the spot. Only Made is shared with the worker thread; the
 * clip's own members have no lock, so one thread at a time may use them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/audio/ClipWorker.h"
#include "engine/audio/Synth.h"

namespace eng {

namespace {

// Out-of-range samples would wrap when converted to integers; keep them in range.
void Clamp(std::vector<float>& samples) {
    // std::clamp would let a NaN through, so whatever is not finite becomes silence: 1.7 turns
    // into 1, but infinity into 0.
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

struct AudioClip::Made {
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<bool> done{false};
    std::vector<float> samples;
};

void AudioClip::Synthesise() const {
    if (made_) {
        std::unique_lock lock(made_->mutex);
        made_->finished.wait(lock, [this] { return made_->done.load(); });
        samples_ = std::move(made_->samples);
        lock.unlock();
        made_.reset();
        synthesise_ = nullptr;
        return;
    }
    auto recipe = std::move(synthesise_);
    synthesise_ = nullptr;
    samples_ = recipe();
    Clamp(samples_);
}

void AudioClip::Prepare() const {
    if (!synthesise_ || made_ || !ClipWorker::Available()) return;
    auto made = std::make_shared<Made>();
    // The worker gets its own copy of the recipe and shares only `made` with this clip, which
    // may be gone by the time the work is done.
    const bool queued = ClipWorker::Queue([made, recipe = synthesise_] {
        std::vector<float> samples = recipe();
        Clamp(samples);
        std::lock_guard lock(made->mutex);
        made->samples = std::move(samples);
        // Set under the mutex, so it cannot change between a waiter's check and its sleep, which
        // would lose the wake-up.
        made->done = true;
        made->finished.notify_all();
    });
    // made_ stays null when the job was refused, so samples() runs the recipe itself and a later
    // Prepare can try again.
    if (queued) made_ = std::move(made);
}

bool AudioClip::ready() const {
    return !synthesise_ || (made_ && made_->done.load(std::memory_order_acquire));
}

int AudioClip::sampleCount() const {
    if (!synthesise_ || ready()) return static_cast<int>(samples().size());
    // -1 means not measured yet; a recipe that gives no samples stores 0 and is not measured
    // again.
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
    // Summed in double, as a float total would lose small squares over many samples.
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace eng
