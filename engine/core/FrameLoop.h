#pragma once
// One frame, in this order: input, updates (Start then Update), routines, tweens, physics steps
// (FixedUpdate then the world step, repeated as scaled time allows), late updates, deferred
// destruction, scene loads, end-of-frame work (saving), render. Services plug into their stage.
#include <functional>
#include <vector>

namespace eng {

enum class FrameStage {
    Input,
    Tweens,
    PhysicsStep,  // called once per fixed step, after FixedUpdate
    EndOfFrame,   // after destruction and scene loads: commits saves
    Render,
    kCount
};

class FrameLoop {
  public:
    using Hook = std::function<void()>;
    // Returns an id for RemoveHook.
    static int AddHook(FrameStage stage, Hook hook);
    static void RemoveHook(int id);
    static void ClearHooks();

    // Runs one frame advancing real time by `unscaledDelta` seconds.
    static void Tick(float unscaledDelta);

    // Fixed steps per frame are capped so a slow frame cannot snowball.
    static void SetMaxStepsPerFrame(int steps) { maxSteps_ = steps; }
    static int StepsLastFrame() { return stepsLastFrame_; }

    static void RequestQuit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }
    static void ResetQuit() { quit_ = false; }

  private:
    static void RunStage(FrameStage stage);
    static inline int maxSteps_ = 8;
    static inline int stepsLastFrame_ = 0;
    static inline double accumulator_ = 0;
    static inline bool quit_ = false;
    friend class Time;
    friend void ResetFrameLoopClock();
};

void ResetFrameLoopClock();

}  // namespace eng
