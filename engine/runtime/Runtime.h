#pragma once
// Starts and stops the engine's services in order and drives the frame loop, windowed or headless.
// Tests create one per test (headless, temporary data folder) so every test starts from scratch.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// --- screenshots ---
// A picture of what the screen shows, written as a PNG once frame `frame` has been drawn (0:
// after the run's last frame). Needs a window or offscreen drawing.
struct ScreenshotRequest {
    std::string path;
    int64_t frame = 0;
};
// --- end screenshots ---

struct RuntimeOptions {
    bool headless = true;
    std::optional<uint64_t> seed;
    std::filesystem::path dataDir;  // empty: the per-user data folder
    std::string logFile;            // empty: no log file
    bool fullscreen = false;
    // Headless but drawing into memory with the software renderer (screenshots, benchmarks).
    bool offscreen = false;
    double publisherStartDelay = 0.5;  // seconds until the local publisher SDK reports ready
    int windowWidth = 540;
    int windowHeight = 960;
    std::string windowTitle = "Tidebreak";
    float fixedFrameStep = 1.0f / 60.0f;         // headless frames advance both clocks by this
    std::vector<ScreenshotRequest> screenshots;  // taken by Run
};

struct RunSummary {
    int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    int screenshotsWritten = 0;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs until quit is requested or `maxFrames` frames have passed (0: no limit). Headless:
    // fixed steps as fast as possible. Windowed: Frame() paced to the target frame rate, and
    // while frames are idle a wait for the next event of at most their `wait` instead.
    RunSummary Run(int64_t maxFrames);

    // One frame of a real-time loop (the window's driver above, or a browser calling it once
    // per animation frame): `elapsedSeconds` of real time since the previous one (at most 0.1 s
    // count, or the wait the frame before allowed). It never sleeps; the driver decides when
    // the next one runs.
    struct FrameResult {
        // Nothing new was shown and no input came, and no tween is playing (paused ones change
        // nothing) or those playing have shown nothing new for kQuietFrames frames since the
        // last one started (a loop on something hidden, a timer waiting for its second); or
        // nothing is drawn at all (minimised, backgrounded): the driver may wait for an event,
        // up to `wait`, before the next frame.
        bool idle = false;
        // How long an idle driver may wait: kIdleWaitSeconds, or kLongIdleWaitSeconds once
        // kQuietWakes idle frames in a row have shown nothing new (a settled screen).
        double wait = 0;
    };
    FrameResult Frame(double elapsedSeconds);
    // The idle wait's timer: clocks, countdowns and routine waits move on at this pace while
    // nothing changes on screen.
    static constexpr double kIdleWaitSeconds = 0.1;
    // A screen that has shown nothing new for kQuietWakes idle waits in a row (two seconds)
    // wakes less often: a label that changes every second keeps the shorter wait. Eight physics
    // steps (the most one frame runs), so a longer frame loses no simulated time.
    static constexpr double kLongIdleWaitSeconds = 0.16;
    static constexpr int kQuietWakes = 20;
    // Animations get this many frames in a row to show something before the window rests
    // anyway; an animation starting slowly (an ease-in) shows within a few.
    static constexpr int kQuietFrames = 30;
    // The browser build: the page calls one frame per animation frame from now on. Does not
    // return; the runtime lives as long as the page.
    void RunInBrowser();
    // One frame with the fixed step (headless) — for tests.
    void Step(int frames = 1);
    const RuntimeOptions& options() const { return options_; }
    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path StoreFile(const std::filesystem::path& dataDir);
    // The runtime that is up (null when none).
    static Runtime* Current();

  private:
    void Startup();
    void Shutdown();
    RuntimeOptions options_;
    int storeHook_ = -1;
    int quietFrames_ = 0;  // frames in a row that showed nothing new and had no input
    int playingBefore_ = 0;
    int quietWakes_ = 0;      // idle frames in a row that showed nothing new
    double allowedWait_ = 0;  // the wait the last frame allowed its driver
    struct LogFile;
    LogFile* logFile_ = nullptr;
};

}  // namespace eng
