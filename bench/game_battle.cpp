// The battle as a player gets it, in two numbers:
//  - a whole match played by the autoplay bot headless (no drawing), through every screen of the
//    battle, against real time: it must run at least 2,000 times faster than it would be played;
//  - every frame of a whole autoplay match (sea, fleets with health bars, HUD, every screen)
//    drawn by the software renderer into the 540 x 960 offscreen surface, against the 16.7 ms of
//    a 60 fps frame: the median at most 0.03 of it, the 99th percentile at most 0.08.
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
constexpr double kRealTimeTarget = 2000;
constexpr double kMedianTarget = 0.03;  // of the budget
constexpr double kP99Target = 0.08;

struct Results {
    double simulated = 0, wall = 0;
    int matches = 0;
    double medianMs = 0, p99Ms = 0;
    size_t framesDrawn = 0;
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
    for (auto _ : state) {
        eng::Runtime runtime(Options(5, true, "tidebreak-bench-battle-frame"));
        if (eng::Renderer::mode() != eng::RenderMode::Offscreen) {
            state.SkipWithError("the software renderer is not available");
            return;
        }
        game::AutoplayBot::ResetCounters();
        game::AutoplayBot::Configure({true, 1});
        LoadBattle();
        using Clock = std::chrono::steady_clock;
        std::vector<double> ms;
        ms.reserve(60 * 60 * 10);
        // The whole match, first frame to last.
        for (int frame = 0; frame < 60 * 60 * 30 && game::AutoplayBot::FinishedMatches() < 1;
             ++frame) {
            const auto start = Clock::now();
            runtime.Step();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        game::AutoplayBot::Configure({});
        std::sort(ms.begin(), ms.end());
        results.medianMs = ms[ms.size() / 2];
        results.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        results.framesDrawn = ms.size();
        results.framesMeasured = true;
        state.counters["median_of_budget"] = results.medianMs / kBudgetMs;
        state.counters["p99_of_budget"] = results.p99Ms / kBudgetMs;
    }
}
BENCHMARK(BM_RenderedBattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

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
        const double median = results.medianMs / kBudgetMs, p99 = results.p99Ms / kBudgetMs;
        fmt::print(
            "rendered battle frames (software, 540x960, {} frames of a whole match): median "
            "{:.2f} ms = {:.3f} of the 16.7 ms budget (target at most {:.2f}), p99 {:.2f} ms = "
            "{:.3f} (target at most {:.2f}): {}\n",
            results.framesDrawn, results.medianMs, median, kMedianTarget, results.p99Ms, p99,
            kP99Target, median <= kMedianTarget && p99 <= kP99Target ? "met" : "NOT met");
    }
    return 0;
}
