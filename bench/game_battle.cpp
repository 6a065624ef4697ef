// The battle as a player gets it, in two numbers:
//  - a whole match played by the autoplay bot headless (no drawing), through every screen of the
//    battle, against real time: it must run at least 200 times faster than it would be played;
//  - one frame of a battle in progress (sea, fleets with health bars, HUD) drawn by the software
//    renderer into the 540 x 960 offscreen surface, against the 16.7 ms of a 60 fps frame: the
//    median must stay under a quarter of it.
// Both are printed as ratios at the end of the run.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/InGameManager.h"
#include "game/content/Content.h"
#include "game/scenes/GameScenes.h"
#include "game/turns/TurnManager.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kRealTimeTarget = 200;
constexpr double kFrameTarget = 0.25;  // of the budget, at the median
constexpr int kMeasuredFrames = 300;

struct Results {
    double simulated = 0, wall = 0;
    int matches = 0;
    double medianMs = 0, p90Ms = 0;
    bool framesMeasured = false;
} results;

eng::RuntimeOptions Options(uint64_t seed, bool draw, const char* folder) {
    eng::RuntimeOptions options;
    options.headless = true;
    options.offscreen = draw;
    options.seed = seed;
    options.dataDir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Past the first match's tutorial, as most matches are: the turn clock runs.
void LoadBattle() {
    eng::PreferencesStore::Get().SetInt("totalPlays", 3);
    eng::SceneManager::LoadSceneNow("SampleScene");
}

void PrepareGame() {
    eng::Log::SetConsoleEnabled(false);
    static bool registered = false;
    if (!registered) {
        RegisterGameScenes();
        registered = true;
    }
    game::Content::Load();
}

void BM_HeadlessAutoplayMatch(benchmark::State& state) {
    PrepareGame();
    uint64_t seed = 11;
    for (auto _ : state) {
        eng::Runtime runtime(Options(seed++, false, "tidebreak-bench-battle"));
        game::AutoplayBot::ResetCounters();
        game::AutoplayBot::Configure({true, 1});
        LoadBattle();
        const eng::RunSummary run = runtime.Run(60 * 60 * 30);  // half an hour of play at most
        if (game::AutoplayBot::FinishedMatches() < 1) {
            state.SkipWithError("the match did not finish");
            break;
        }
        results.simulated += run.simulatedSeconds;
        results.wall += run.wallSeconds;
        ++results.matches;
    }
    game::AutoplayBot::Configure({});
    state.counters["simulated_s"] = results.simulated / std::max(1, results.matches);
    state.counters["times_real_time"] = results.wall > 0 ? results.simulated / results.wall : 0;
}
BENCHMARK(BM_HeadlessAutoplayMatch)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RenderedBattleFrame(benchmark::State& state) {
    PrepareGame();
    eng::Runtime runtime(Options(5, true, "tidebreak-bench-battle-frame"));
    if (eng::Renderer::mode() != eng::RenderMode::Offscreen) {
        state.SkipWithError("the software renderer is not available");
        return;
    }
    game::AutoplayBot::ResetCounters();
    game::AutoplayBot::Configure({true, 0});
    LoadBattle();
    // Into play: the fleets are on the water and the turns are running.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        runtime.Step();
        game::TurnManager* turns = game::TurnManager::Instance();
        if (turns && turns->IsTurnSystemActive() && eng::Time::time() > 1) break;
    }
    runtime.Step(60);

    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(kMeasuredFrames);
    for (auto _ : state) {
        const auto start = Clock::now();
        runtime.Step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    game::AutoplayBot::Configure({});
    std::sort(ms.begin(), ms.end());
    results.medianMs = ms[ms.size() / 2];
    results.p90Ms = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
    results.framesMeasured = true;
    state.counters["median_ms"] = results.medianMs;
    state.counters["median_of_budget"] = results.medianMs / kBudgetMs;
}
BENCHMARK(BM_RenderedBattleFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (results.matches > 0) {
        const double ratio = results.simulated / results.wall;
        fmt::print(
            "headless autoplay match: {:.1f} s of play in {:.3f} s, {:.0f}x real time "
            "(target at least {:.0f}x): {}\n",
            results.simulated / results.matches, results.wall / results.matches, ratio,
            kRealTimeTarget, ratio >= kRealTimeTarget ? "met" : "NOT met");
    }
    if (results.framesMeasured) {
        const double share = results.medianMs / kBudgetMs;
        fmt::print(
            "rendered battle frame (software, 540x960): median {:.2f} ms = {:.2f} of the "
            "16.7 ms budget, p90 {:.2f} ms (target under {:.2f}): {}\n",
            results.medianMs, share, results.p90Ms, kFrameTarget,
            share < kFrameTarget ? "met" : "NOT met");
    }
    return 0;
}
