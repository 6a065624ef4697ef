#pragma once
// Game clocks. The frame loop advances them; everything else only reads. Scaled time stops at time
// scale 0; unscaled (real) time always runs. In headless mode both advance by the fixed frame step.
#include <cstdint>
#include <functional>

namespace eng {

class Time {
  public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale);
    static int64_t frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void setFixedDeltaTime(float step) { fixedDelta_ = step; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // True while the physics step callbacks run (deltaTime then reads the fixed step).
    static bool inFixedStep() { return inFixedStep_; }

    // Frame loop only.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inStep);

  private:
    static inline float delta_ = 0, unscaledDelta_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1, fixedDelta_ = 0.02f;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool inFixedStep_ = false;
    static inline float savedDelta_ = 0;
};

// Wall clock in UTC seconds, for timers that run while the game is closed. Replaceable in tests.
class WallClock {
  public:
    static int64_t NowUtcSeconds();
    static void SetSource(std::function<int64_t()> source);  // empty restores the system clock
};

}  // namespace eng
