/*
 * Builds an engine over a private temporary folder and advances it frame by frame, with waits
 * measured on the engine's own unscaled clock. Restarts reuse the folder and seed, so stored data
 * carries over.
 */
#include "tests/support/TestRuntime.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/Time.h"

namespace test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    path_ = base / ("tidebreak-test-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter.fetch_add(1)));
    // Process ids get reused, so an earlier run may have left a folder with this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

TestRuntime::TestRuntime(uint64_t seed, bool drawn) : seed_(seed), drawn_(drawn) {
    runtime_ = std::make_unique<eng::Runtime>(Options());
}

eng::RuntimeOptions TestRuntime::Options() const {
    eng::RuntimeOptions options;
    options.headless = true;
    options.offscreen = drawn_;
    options.seed = seed_;
    options.dataDir = dir_.path();
    options.publisherStartDelay = 0;
    return options;
}

void TestRuntime::Restart() {
    // Destroy first: assignment alone would construct the new engine while the old one still
    // existed.
    runtime_.reset();
    runtime_ = std::make_unique<eng::Runtime>(Options());
}

TestRuntime::~TestRuntime() {
    runtime_.reset();
}

void TestRuntime::Step(int frames) {
    runtime_->Step(frames);
}

void TestRuntime::RunSeconds(double seconds) {
    // The slack absorbs rounding in summed frame times: 1 second at 1/60 takes 60 steps, not 61.
    const double end = eng::Time::unscaledTime() + seconds - 1e-9;
    while (eng::Time::unscaledTime() < end) runtime_->Step();
}

bool TestRuntime::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = eng::Time::unscaledTime() + maxSeconds;
    // Checked before the deadline, so a condition met by the last step still counts.
    while (!done()) {
        if (eng::Time::unscaledTime() >= end) return false;
        runtime_->Step();
    }
    return true;
}

}  // namespace test
