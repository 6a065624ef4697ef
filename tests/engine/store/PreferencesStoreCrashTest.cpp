// A writer process killed with SIGKILL at random moments: every reopen must show exactly one whole
// frame, and never an older one than the previous reopen saw.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace eng {
namespace {

constexpr int kIntKeys = 8;

std::string IntKey(int i) {
    return "counter_" + std::to_string(i);
}
std::string TextFor(int frame) {
    return "frame " + std::to_string(frame);
}

// Child process: continues the frame counter found in the store, one frame after another. Each
// frame rewrites every key, deletes or recreates one, and ends; after its first frame it tells the
// parent, so every kill lands on a writer that has made progress.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int readyFd) {
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test run that died
#endif
    Log::SetConsoleEnabled(false);
    if (!PreferencesStore::Open(file)) _exit(3);
    auto& store = PreferencesStore::Get();
    int frame = store.GetInt(IntKey(0), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
        ++frame;
        for (int i = 0; i < kIntKeys; ++i) store.SetInt(IntKey(i), frame);
        store.SetFloat("half", static_cast<float>(frame) * 0.5f);
        store.SetString("text", TextFor(frame));
        if (frame % 2 == 1) {
            store.SetInt("odd", frame);
        } else {
            store.DeleteKey("odd");
        }
        store.EndFrame();
        if (n % 64 == 63) store.Flush();
        if (n == 0 && write(readyFd, "r", 1) != 1) _exit(4);
    }
    _exit(0);
}

TEST(PreferencesStoreCrash, KilledWriterLeavesOnlyWholeFrames) {
    test::ScratchDir dir;
    const auto file = dir / "prefs.db";
    PreferencesStore::Close();  // a child must not inherit an open file
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    int lastFrame = 0;
    for (int iteration = 0; iteration < 20; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        const bool started = read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer exited early with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        ASSERT_TRUE(PreferencesStore::Open(file));
        auto& store = PreferencesStore::Get();
        const int frame = store.GetInt(IntKey(0), -1);
        EXPECT_GT(frame, lastFrame) << "a completed frame was lost";
        for (int i = 1; i < kIntKeys; ++i) EXPECT_EQ(store.GetInt(IntKey(i), -1), frame);
        EXPECT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(store.GetString("text"), TextFor(frame));
        EXPECT_EQ(store.HasKey("odd"), frame % 2 == 1);
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
        PreferencesStore::Close();
        lastFrame = frame;
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace eng
