#pragma once
// A headless engine for one test: fresh world, clocks, hooks and a store in a temporary folder,
// stepped through the real frame loop with the fixed 1/60 s frame.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/runtime/Runtime.h"

namespace test {

// A temporary folder removed when the object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class TestRuntime {
  public:
    // `drawn`: frames are drawn offscreen, for what is worked out only when it is shown.
    explicit TestRuntime(uint64_t seed = 1, bool drawn = false);
    ~TestRuntime();

    // Tears the engine down and starts it again on the same data folder, as closing the game and
    // opening it again would (the store is closed and reopened from its file).
    void Restart();

    void Step(int frames = 1);
    // Steps whole frames until `seconds` of real (unscaled) time have passed.
    void RunSeconds(double seconds);
    // Steps until `done` holds or `maxSeconds` of real time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    eng::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

  private:
    eng::RuntimeOptions Options() const;
    uint64_t seed_;
    bool drawn_;
    TempDir dir_;
    std::unique_ptr<eng::Runtime> runtime_;
};

}  // namespace test
