#include "engine/routine/TimedRoutine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MoveOutIf.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct Entry {
    uint64_t id;
    const Component* owner;
    TimedRoutine::Handle handle;
    bool stopRequested = false;
    bool dead = false;
};

struct SchedulerState {
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<Entry>> spare;  // finished entries, reused by the next start
    std::vector<uint64_t> running;              // ids currently inside resume(), innermost last
    uint64_t lastId = 0;
    int tickDepth = 0;
    bool anyDead = false;  // a finished entry is still listed
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

Entry* FindEntry(uint64_t id) {
    for (auto& e : S().entries) {
        if (e->id == id && !e->dead) return e.get();
    }
    return nullptr;
}

bool IsRunningNow(uint64_t id) {
    auto& r = S().running;
    return std::find(r.begin(), r.end(), id) != r.end();
}

void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    S().anyDead = true;
    if (e.handle) {
        auto h = std::exchange(e.handle, {});
        h.destroy();
    }
}

void Resume(SchedulerState& s, Entry& e) {
    s.running.push_back(e.id);
    e.handle.promise().wait = TimedRoutine::WaitKind::None;
    e.handle.resume();
    s.running.pop_back();
    if (e.handle.done() || e.stopRequested) Kill(e);
}

bool Ready(TimedRoutine::promise_type& p) {
    using K = TimedRoutine::WaitKind;
    if (Time::frameCount() <= p.suspendedFrame) return false;  // never in the frame it began
    switch (p.wait) {
        case K::None:
        case K::Frame:
            return true;
        case K::Scaled:
            return Time::time() + 1e-6 >= p.resumeAt;
        case K::Realtime:
            return Time::unscaledTime() + 1e-6 >= p.resumeAt;
        case K::Until:
            return !p.condition || p.condition();
        case K::While:
            return !p.condition || !p.condition();
        case K::Routine:
            return !Routines::IsRunning(p.child);
    }
    return true;
}

void Compact() {
    SchedulerState& s = S();
    if (!s.anyDead) return;
    s.anyDead = false;
    MoveOutIf(s.entries, s.spare, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

std::unique_ptr<Entry> NewEntry() {
    SchedulerState& s = S();
    if (s.spare.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> e = std::move(s.spare.back());
    s.spare.pop_back();
    *e = Entry{};
    return e;
}

}  // namespace

// ---------------------------------------------------------------------------- promise

void TimedRoutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("Routine ended by an exception: {}", ex.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

std::suspend_always TimedRoutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Scaled;
    resumeAt = Time::time() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always TimedRoutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    resumeAt = Time::unscaledTime() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always TimedRoutine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always TimedRoutine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always TimedRoutine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always TimedRoutine::promise_type::await_transform(RoutineHandle h) {
    wait = WaitKind::Routine;
    child = h;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always TimedRoutine::promise_type::await_transform(TimedRoutine&& nested) {
    RoutineHandle h = Routines::Start(owner, std::move(nested));
    wait = WaitKind::Routine;
    child = h;
    suspendedFrame = Time::frameCount();
    return {};
}

// ---------------------------------------------------------------------------- scheduler

RoutineHandle Routines::Start(Component* owner, TimedRoutine routine) {
    if (!routine.Valid()) return {};
    if (!owner || owner->IsDestroyPending() || !owner->gameObject().activeInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive or destroyed object");
        return {};
    }
    SchedulerState& s = S();
    std::unique_ptr<Entry> entry = NewEntry();
    entry->id = ++s.lastId;
    entry->owner = owner;
    entry->handle = routine.Release();
    entry->handle.promise().owner = owner;
    Entry* raw = entry.get();
    s.entries.push_back(std::move(entry));
    RoutineHandle handle{raw->id};
    // Runs at once up to its first wait, as callers expect.
    Resume(s, *raw);
    return handle;
}

void Routines::Stop(RoutineHandle handle) {
    if (!handle) return;
    Entry* e = FindEntry(handle.id);
    if (!e) return;
    if (IsRunningNow(e->id)) {
        e->stopRequested = true;  // destroyed once it suspends
        return;
    }
    Kill(*e);
}

void Routines::StopAll(const Component* owner) {
    SchedulerState& s = S();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = *s.entries[i];
        if (e.dead || e.owner != owner) continue;
        if (IsRunningNow(e.id)) {
            e.stopRequested = true;
        } else {
            Kill(e);
        }
    }
}

bool Routines::IsRunning(RoutineHandle handle) {
    Entry* e = handle ? FindEntry(handle.id) : nullptr;
    return e && !e->stopRequested;
}

size_t Routines::Count() {
    size_t n = 0;
    for (auto& e : S().entries) n += (e->dead || e->stopRequested) ? 0 : 1;
    return n;
}

void Routines::Tick() {
    SchedulerState& s = S();
    ++s.tickDepth;
    // Routines started during this pass wait for the next one (their wait began this frame).
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count && i < s.entries.size(); ++i) {
        Entry* e = s.entries[i].get();
        if (e->dead) continue;
        if (e->stopRequested) {
            Kill(*e);
            continue;
        }
        if (Ready(e->handle.promise())) Resume(s, *e);
    }
    if (--s.tickDepth == 0) Compact();
}

void Routines::Clear() {
    SchedulerState& s = S();
    for (auto& e : s.entries) Kill(*e);
    if (s.tickDepth == 0 && s.running.empty()) s.entries.clear();
}

}  // namespace eng
