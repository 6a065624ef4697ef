#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <array>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/TimedRoutine.h"

namespace eng {
namespace {

struct HookEntry {
    int id;
    FrameLoop::Hook hook;
};

struct HookState {
    std::array<std::vector<HookEntry>, static_cast<size_t>(FrameStage::kCount)> stages;
    int lastId = 0;
};

HookState& Hooks() {
    static HookState state;
    return state;
}

}  // namespace

int FrameLoop::AddHook(FrameStage stage, Hook hook) {
    HookState& h = Hooks();
    h.stages[static_cast<size_t>(stage)].push_back({++h.lastId, std::move(hook)});
    return h.lastId;
}

void FrameLoop::RemoveHook(int id) {
    for (auto& stage : Hooks().stages) {
        stage.erase(std::remove_if(stage.begin(), stage.end(), [id](auto& e) { return e.id == id; }),
                    stage.end());
    }
}

void FrameLoop::ClearHooks() {
    for (auto& stage : Hooks().stages) stage.clear();
}

void FrameLoop::RunStage(FrameStage stage) {
    auto hooks = Hooks().stages[static_cast<size_t>(stage)];  // a hook may add or remove hooks
    for (auto& entry : hooks) entry.hook();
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
