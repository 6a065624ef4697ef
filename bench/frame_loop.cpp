// Cost of one frame of the real loop: with many idle components, running routines and tweens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

// Measures Runtime::Step under three loads. Each benchmark builds its own headless runtime, fills
// it with one kind of work, takes one step outside the timing and then times one step per
// iteration. Objects are created before the timed loop, so set-up cost stays out of the result.
struct Idle : eng::Component {
    void Update() override { benchmark::DoNotOptimize(this); }
};

struct Pulser : eng::Component {
    float value = 0;
    eng::TimedRoutine Run() {
        // Never returns, so the routine is still running however many iterations the benchmark
        // picks.
        for (;;) {
            value += 1;
            co_await eng::NextFrame();
            // Most frames therefore find the routine waiting, not doing its own work.
            co_await eng::WaitForSeconds(0.05f);
        }
    }
};

eng::RuntimeOptions BenchOptions() {
    // Console output would otherwise be timed along with the frames.
    eng::Log::SetConsoleEnabled(false);
    eng::RuntimeOptions o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = std::filesystem::temp_directory_path() / "tidebreak-bench-frame";
    return o;
}

void BM_FrameIdleComponents(benchmark::State& state) {
    eng::Runtime runtime(BenchOptions());
    for (int i = 0; i < state.range(0); ++i) eng::GameObject::Create("idle")->AddComponent<Idle>();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    // Reports component updates per second: with Arg(1000), each step counts as 1000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameIdleComponents)->Arg(1000);

void BM_FrameRunningRoutines(benchmark::State& state) {
    eng::Runtime runtime(BenchOptions());
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = eng::GameObject::Create("pulse")->AddComponent<Pulser>();
        p->StartRoutine(p->Run());
    }
    runtime.Step();
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_FrameRunningRoutines)->Arg(100);

void BM_FrameRunningTweens(benchmark::State& state) {
    eng::Runtime runtime(BenchOptions());
    // Sized once and never resized, because the tweens below hold references to its elements.
    std::vector<float> values(state.range(0), 0.0f);
    for (auto& v : values) {
        eng::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetEase(eng::Ease::InOutSine);
    }
    runtime.Step();
    for (auto _ : state) runtime.Step();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FrameRunningTweens)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
