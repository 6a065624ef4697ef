/*
 * Keeps the scaled and unscaled clocks in static state: BeginFrame advances both, and
 * SetInFixedStep swaps the delta that physics callbacks read. Wall time comes from the system
 * clock unless a source is set.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

namespace eng {

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    timeScale_ = scale;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = savedDelta_ = 0;
    time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    fixedDelta_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    // A scale set mid-frame first counts here, at the next frame: 0.02 at scale 0.5 gives 0.01.
    delta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
}

void Time::SetInFixedStep(bool inStep) {
    // Swaps only on a real change, so a repeated true cannot overwrite the saved frame delta.
    if (inStep && !inFixedStep_) {
        savedDelta_ = delta_;
        delta_ = fixedDelta_;
    } else if (!inStep && inFixedStep_) {
        delta_ = savedDelta_;
    }
    inFixedStep_ = inStep;
}

namespace {
std::function<int64_t()>& WallSource() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

int64_t WallClock::NowUtcSeconds() {
    if (auto& source = WallSource()) return source();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<int64_t()> source) {
    WallSource() = std::move(source);
}

}  // namespace eng
