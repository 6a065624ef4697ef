// Heap allocations per frame once a battle has settled, counted by replacing the global
// allocator: an idle battle (the first match, whose turns wait for the player's drag without a
// clock, on the player's turn) and a running autoplay match. Printed as counts; the target is 0
// for both.
#include <fmt/format.h>

#include <filesystem>

#include "bench/support/CountingAllocator.h"

#include "engine/core/Log.h"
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

long long RunningMatch() {
    eng::Runtime runtime(Options("tidebreak-bench-alloc-running"));
    game::AutoplayBot::ResetCounters();
    game::AutoplayBot::Configure({true, 0});
    eng::PreferencesStore::Get().SetInt("totalPlays", 3);
    eng::SceneManager::LoadSceneNow("SampleScene");
    // Into play, then a while of it: every kind of shot, hit and screen has been seen once.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        runtime.Step();
        game::TurnManager* turns = game::TurnManager::Instance();
        if (turns && turns->IsTurnSystemActive() && eng::Time::time() > 1) break;
    }
    runtime.Step(60 * 60);
    const long long n = Count(runtime);
    game::AutoplayBot::Configure({});
    return n;
}

}  // namespace

int main() {
    eng::Log::SetConsoleEnabled(false);
    RegisterGameScenes();
    game::Content::Load();
    const long long idle = IdleBattle();
    const long long running = RunningMatch();
    auto line = [](const char* what, long long n) {
        fmt::print("{}: {} allocations over {} frames, {:.2f} a frame (target 0): {}\n", what, n,
                   kFrames, static_cast<double>(n) / kFrames, n == 0 ? "met" : "NOT met");
    };
    line("idle battle", idle);
    line("running autoplay match", running);
    return 0;
}
