#pragma once
// Routines: C++20 coroutines run by the frame loop on a component.
//
//   TimedRoutine Blink() {
//       co_await WaitForSeconds(0.5f);          // scaled time: stalls at time scale 0
//       co_await WaitForSecondsRealtime(1.0f);  // real time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready_; });
//       co_await Other();                       // runs Other() to its end first
//   }
//   StartRoutine(Blink());
//
// A wait never resumes in the frame it began. A routine ends when it returns, when stopped, or
// when its component's object is deactivated or destroyed. No threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include "engine/core/compat/Coroutine.h"

#include "engine/core/Pool.h"

namespace eng {

class Component;

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

// Identifies a started routine; empty (id 0) when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class TimedRoutine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Realtime, Frame, Until, While, Routine };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        int64_t suspendedFrame = 0;
        std::function<bool()> condition;
        RoutineHandle child;
        Component* owner = nullptr;

        // Routine frames come from the pool: a routine per shot or per turn costs no heap call.
        static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            pool::Free(frame, bytes);
        }

        TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(RoutineHandle h);
        // Nested routine: starts on the same component and is awaited to its end.
        std::suspend_always await_transform(TimedRoutine&& nested);
    };

    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

  private:
    explicit TimedRoutine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// The scheduler behind Component::StartRoutine, driven by the frame loop.
class Routines {
  public:
    static RoutineHandle Start(Component* owner, TimedRoutine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t Count();
    static void Tick();   // frame loop: resumes every routine whose wait is over
    static void Clear();  // drops every routine (tests, shutdown)
};

}  // namespace eng
