// Cost of the preferences store on the frame: reads, a frame with writes, a frame without, flush.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"

namespace {

// A store file in a fresh temp folder for one benchmark, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        eng::Log::SetConsoleEnabled(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("tidebreak-bench-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        eng::PreferencesStore::Open(dir_ / "prefs.db");
        auto& store = eng::PreferencesStore::Get();
        for (int i = 0; i < 200; ++i) store.SetInt("OB_Key_" + std::to_string(i), i);
        store.Flush();
    }
    ~BenchStore() {
        eng::PreferencesStore::Close();
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path dir_;
};

void BM_GetInt(benchmark::State& state) {
    BenchStore scope;
    auto& store = eng::PreferencesStore::Get();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("OB_Key_" + std::to_string(i++ % 200)));
    }
}
BENCHMARK(BM_GetInt);

// One frame that changes `range(0)` values and ends.
void BM_FrameWithWrites(benchmark::State& state) {
    BenchStore scope;
    auto& store = eng::PreferencesStore::Get();
    const int writes = static_cast<int>(state.range(0));
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < writes; ++i) store.SetInt("OB_Key_" + std::to_string(i), ++value);
        store.EndFrame();
    }
}
BENCHMARK(BM_FrameWithWrites)->Arg(1)->Arg(10);

void BM_FrameWithoutWrites(benchmark::State& state) {
    BenchStore scope;
    auto& store = eng::PreferencesStore::Get();
    for (auto _ : state) store.EndFrame();
}
BENCHMARK(BM_FrameWithoutWrites);

// One write and a durable flush (a real sync, so this measures the device).
void BM_WriteAndFlush(benchmark::State& state) {
    BenchStore scope;
    auto& store = eng::PreferencesStore::Get();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("OB_WinsSave_Total", ++value);
        store.Flush();
    }
}
BENCHMARK(BM_WriteAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
