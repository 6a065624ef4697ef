#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/TimedRoutine.h"

namespace eng {
namespace {

struct HookEntry {
    int id;
    FrameLoop::Hook hook;
    bool removed = false;
};

struct HookState {
    // Entries live on the heap, so the one a stage runs stays put while hooks add hooks.
    std::array<std::vector<std::shared_ptr<HookEntry>>, static_cast<size_t>(FrameStage::kCount)>
        stages;
    int lastId = 0;
    int running = 0;
    bool anyRemoved = false;  // a removed entry is still listed
};

HookState& Hooks() {
    static HookState state;
    return state;
}

void CompactHooks() {
    HookState& h = Hooks();
    if (!h.anyRemoved) return;
    h.anyRemoved = false;
    for (auto& stage : h.stages) {
        stage.erase(std::remove_if(stage.begin(), stage.end(), [](auto& e) { return e->removed; }),
                    stage.end());
    }
}

}  // namespace

int FrameLoop::AddHook(FrameStage stage, Hook hook) {
    HookState& h = Hooks();
    h.stages[static_cast<size_t>(stage)].push_back(
        std::make_shared<HookEntry>(HookEntry{++h.lastId, std::move(hook)}));
    return h.lastId;
}

void FrameLoop::RemoveHook(int id) {
    for (auto& stage : Hooks().stages) {
        for (auto& e : stage) {
            if (e->id == id) {
                e->removed = true;
                Hooks().anyRemoved = true;
            }
        }
    }
    if (Hooks().running == 0) CompactHooks();
}

void FrameLoop::ClearHooks() {
    for (auto& stage : Hooks().stages) {
        for (auto& e : stage) e->removed = true;
    }
    Hooks().anyRemoved = true;
    if (Hooks().running == 0) CompactHooks();
}

void FrameLoop::RunStage(FrameStage stage) {
    HookState& h = Hooks();
    auto& hooks = h.stages[static_cast<size_t>(stage)];
    ++h.running;
    // Hooks added while the stage runs wait for the next frame; removed ones are skipped. An
    // entry is freed only by a compaction, which waits until no stage runs, so a plain pointer
    // to it stays good while its hook runs (the list itself may grow meanwhile).
    const size_t count = hooks.size();
    for (size_t i = 0; i < count && i < hooks.size(); ++i) {
        HookEntry* entry = hooks[i].get();
        if (!entry->removed) entry->hook();
    }
    if (--h.running == 0) CompactHooks();
}

void FrameLoop::Tick(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    RunStage(FrameStage::Input);
    World::RunStarts();
    World::RunUpdates();
    Routines::Tick();
    RunStage(FrameStage::Tweens);

    // Physics runs in fixed steps of scaled time; time scale 0 freezes it.
    const double step = Time::fixedDeltaTime();
    accumulator_ += Time::deltaTime();
    int steps = 0;
    while (step > 0 && accumulator_ + 1e-9 >= step && steps < maxSteps_) {
        accumulator_ -= step;
        Time::SetInFixedStep(true);
        World::RunFixedUpdates();
        RunStage(FrameStage::PhysicsStep);
        Time::SetInFixedStep(false);
        ++steps;
    }
    if (steps == maxSteps_) accumulator_ = std::min(accumulator_, step);  // drop the backlog
    stepsLastFrame_ = steps;

    World::RunLateUpdates();
    World::FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    RunStage(FrameStage::EndOfFrame);
    RunStage(FrameStage::Render);
}

void ResetFrameLoopClock() {
    FrameLoop::accumulator_ = 0;
    FrameLoop::stepsLastFrame_ = 0;
}

}  // namespace eng
