#pragma once
// The common part of every tween: timing (delay, duration, loops), easing, the clock it runs on,
// callbacks, the target it belongs to and the object whose life bounds it. Tweens are created
// through `Tweens` and held through handles (TweenHandle.h); the frame loop advances them.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"

namespace eng {

// What happens when a loop ends: start over, play backwards, or carry on from the end value.
enum class LoopType { Restart, Yoyo, Incremental };
std::string_view LoopTypeName(LoopType type);
// "Restart", "Yoyo" (also "back-and-forth", "PingPong") or "Incremental"; case-insensitive.
std::optional<LoopType> ParseLoopType(std::string_view name);

// Scaled tweens follow the game's time scale (and stall at 0); unscaled ones follow real time.
enum class UpdateMode { Scaled, Unscaled };

class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (timing settings only take effect before the tween starts) ---
    void SetEase(Ease ease);
    // A custom curve over 0..1 (it should start at 0 and end at 1).
    void SetEase(std::function<float(float)> curve);
    void SetDelay(float seconds);
    // loops: the number of plays, -1 (or any negative) for endless; 0 counts as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetUpdate(UpdateMode mode);
    // The end value is an offset from the value at the start (Tweens::To only).
    void SetRelative(bool relative = true);
    void SetTarget(const void* target);
    // Bounds the tween by an object's life: once the object is destroyed (or its destruction is
    // pending) the tween is killed silently, without callbacks, before it touches the object.
    void SetLink(Ref<Object> object);
    // The same with a test of its own; the tween dies silently once `alive` returns false.
    void SetLink(std::function<bool()> alive);

    // Callbacks. OnStart: once, when the tween starts after its delay. OnUpdate: after every
    // advance. OnStepComplete: at the end of every loop. OnComplete: at the end of the last
    // loop, after the exact end value is set. OnKill: when the tween dies for any reason other
    // than the death of its linked object (completion included).
    void OnStart(Callback<void()> fn);
    void OnUpdate(Callback<void()> fn);
    void OnStepComplete(Callback<void()> fn);
    void OnComplete(Callback<void()> fn);
    void OnKill(Callback<void()> fn);

    // --- control (ignored on tweens inside a sequence, except Kill) ---
    // Stops the tween where it is, or first jumps it to its end (complete = true).
    void Kill(bool complete = false);
    // Jumps to the end, fires OnComplete and kills. An endless tween finishes its current loop.
    // A sequence fires the callbacks it jumps over (its inserted callbacks and those of its
    // tweens) only when `withCallbacks`; its own OnComplete always fires.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();

    // --- state ---
    bool IsActive() const;   // alive: not killed and not complete
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless). The delay is not included.
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const { return loop_ + (complete_ ? 1 : 0); }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float Delay() const { return delay_; }
    UpdateMode updateMode() const { return mode_; }
    const void* Target() const { return target_; }

  protected:
    Tween(float duration, Ease ease);

    float EaseAt(float t) const {
        if (!curve_) return Evaluate(ease_, t);
        if (!(t > 0.0f)) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return curve_(t);
    }
    bool HasLinearEase() const { return !curve_ && ease_ == Ease::Linear; }
    bool IsRelative() const { return relative_; }
    // How many of its own runs a tween inside incremental sequences is shifted by.
    int RunOffset() const { return runOffset_; }
    // Steps of the value's change that one whole run (all loops) adds.
    int RunSteps() const {
        switch (loopType_) {
            case LoopType::Restart:
                return 1;
            case LoopType::Yoyo:
                return std::max(loops_, 1) & 1;
            case LoopType::Incremental:
                return std::max(loops_, 1);
        }
        return 1;
    }

    // Reads start values; called once, when the tween first starts.
    virtual void Startup() {}
    // Puts the target at `progress` (0..1, not eased) of loop `loop`.
    virtual void Apply(int loop, double progress, bool internalCallbacks) = 0;
    // Called on reaching the end, just before OnComplete.
    virtual void Completed() {}
    // Drops every function (and what it captured) once the tween is dead.
    virtual void Release();
    virtual void SetRunOffset(int runs) { runOffset_ = runs; }
    // Kills nested tweens of a target (sequences); returns how many.
    virtual int KillNested(const void*, bool) { return 0; }
    virtual bool HasNestedWith(const void*) const { return false; }

    // Stop processing: killed, a completion was requested mid-update, or the parent stopped.
    bool Aborted() const {
        for (const Tween* t = this; t; t = t->parent_) {
            if (t->killed_ || t->completeRequested_) return true;
        }
        return false;
    }
    // Moves to `position` (seconds after the delay, loops included; negative: back to the start).
    void Goto(double position, bool ownCallbacks, bool internalCallbacks) {
        // Every way in (ticks, Complete, sequence moves and rewinds) stops here once the linked
        // object is gone, so nothing ever writes to it.
        if (LinkDead()) {
            killed_ = true;
            return;
        }
        GotoLive(position, ownCallbacks, internalCallbacks);
    }
    double FullDuration() const;
    Tween* Root();
    bool LinkDead() const {
        if (linked_ && !link_.Alive()) return true;
        return alive_ && !alive_();
    }

    float duration_ = 0;

  private:
    friend class Sequence;
    friend class Tweens;

    // Goto for a tween whose link was checked just before, with nothing run in between.
    void GotoLive(double position, bool ownCallbacks, bool internalCallbacks);
    [[gnu::noinline]] void GotoAnywhere(double position, bool ownCallbacks, bool internalCallbacks);
    // Advance and RunTopLevel are called right after the caller checked the link.
    void Advance(float dt);
    void RunTopLevel(double position, bool internalCallbacks, bool linkChecked = false);
    void Die(bool silent);

    Ease ease_;
    std::function<float(float)> curve_;
    float delay_ = 0;
    float delayElapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    UpdateMode mode_ = UpdateMode::Scaled;
    bool relative_ = false;
    const void* target_ = nullptr;
    bool linked_ = false;
    Ref<Object> link_;
    std::function<bool()> alive_;

    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    double position_ = 0;
    int loop_ = 0;
    int runOffset_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool paused_ = false;
    Tween* parent_ = nullptr;
    int busy_ = 0;
    bool completeRequested_ = false;
    bool completeWithCallbacks_ = false;
    bool completing_ = false;
};

}  // namespace eng
