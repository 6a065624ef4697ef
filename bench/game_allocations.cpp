// Heap allocations per frame once a battle has settled, counted by replacing the global
// allocator: an idle battle (the first match, whose turns wait for the player's drag without a
// clock, on the player's turn) and a running autoplay match, counted twice: a minute into the
// run's first match, and a minute into its third (after two whole matches of warm-up, as the
// test does). Printed as counts; the target is 0. Pool refills are allocations of recycled memory
// reaching a new peak (first uses), not churn.
#include <fmt/format.h>

#include <filesystem>

#include "bench/support/CountingAllocator.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/AutoplayBot.h"
#include "game/content/Content.h"
#include "game/scenes/GameScenes.h"
#include "game/turns/TurnManager.h"

namespace {

constexpr int kFrames = 600;

eng::RuntimeOptions Options(const char* folder) {
    eng::RuntimeOptions options;
    options.headless = true;
    options.seed = 21;
    options.dataDir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Allocations over kFrames frames.
long long Count(eng::Runtime& runtime) {
    alloc_count::Start();
    runtime.Step(kFrames);
    return alloc_count::Stop();
}

long long IdleBattle() {
    eng::Runtime runtime(Options("tidebreak-bench-alloc-idle"));
    game::AutoplayBot::ResetCounters();
    game::AutoplayBot::Configure({});
    eng::SceneManager::LoadSceneNow("SampleScene");
    // Until the player's turn waits for a drag, and a while into it.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        runtime.Step();
        game::TurnManager* turns = game::TurnManager::Instance();
        if (turns && turns->IsTurnSystemActive() && turns->IsAllyTurn() &&
            turns->IsWaitingForInput()) {
            break;
        }
    }
    runtime.Step(120);
    return Count(runtime);
}

struct Counted {
    long long allocations;
    long long refills;
};

// A minute into play of the match after `warmUpMatches` whole ones.
Counted RunningMatch(int warmUpMatches) {
    eng::Runtime runtime(Options("tidebreak-bench-alloc-running"));
    game::AutoplayBot::ResetCounters();
    game::AutoplayBot::Configure({true, 0});
    eng::FrameLoop::ResetQuit();
    eng::PreferencesStore::Get().SetInt("totalPlays", 3);
    eng::SceneManager::LoadSceneNow("SampleScene");
    for (int frame = 0;
         frame < 60 * 60 * 60 && game::AutoplayBot::FinishedMatches() < warmUpMatches; ++frame) {
        runtime.Step();
    }
    for (int frame = 0; frame < 60 * 120; ++frame) {
        runtime.Step();
        game::TurnManager* turns = game::TurnManager::Instance();
        if (turns && turns->IsTurnSystemActive() && eng::Time::time() > 1) break;
    }
    runtime.Step(60 * 60);
    const std::size_t refillsBefore = eng::pool::Refills();
    const long long n = Count(runtime);
    const auto refills = static_cast<long long>(eng::pool::Refills() - refillsBefore);
    game::AutoplayBot::Configure({});
    return {n, refills};
}

}  // namespace

int main() {
    eng::Log::SetConsoleEnabled(false);
    RegisterGameScenes();
    game::Content::Load();
    const long long idle = IdleBattle();
    const Counted first = RunningMatch(0);
    const Counted third = RunningMatch(2);
    auto line = [](const char* what, long long n, long long refills) {
        fmt::print("{}: {} allocations over {} frames, {:.2f} a frame (target 0): {}", what, n,
                   kFrames, static_cast<double>(n) / kFrames, n == 0 ? "met" : "NOT met");
        if (refills >= 0) fmt::print(" ({} of them pool refills)", refills);
        fmt::print("\n");
    };
    line("idle battle", idle, -1);
    line("running autoplay match, a minute into the first match", first.allocations, first.refills);
    line("running autoplay match, a minute into the third match", third.allocations, third.refills);
    return 0;
}
