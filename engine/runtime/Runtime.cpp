#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/store/PreferencesStore.h"

// Engine services install themselves here (keep this block in start-up order).
// --- service includes ---
#include "engine/audio/AudioMixer.h"
#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/services/PublisherServices.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
// --- end service includes ---

namespace eng {
namespace {
Runtime* g_current = nullptr;
}

struct Runtime::LogFile {
    explicit LogFile(const std::string& path) : sink(path) {}
    FileLogSink sink;
};

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    Startup();
}

Runtime::~Runtime() {
    Shutdown();
}

Runtime* Runtime::Current() {
    return g_current;
}

std::filesystem::path Runtime::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tidebreak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tidebreak";
    return std::filesystem::current_path() / "tidebreak-data";
}

std::filesystem::path Runtime::StoreFile(const std::filesystem::path& dataDir) {
    return dataDir / "progress.db";
}

void Runtime::Startup() {
    g_current = this;
    if (!options_.logFile.empty()) logFile_ = new LogFile(options_.logFile);
    Time::Reset();
    ResetFrameLoopClock();
    FrameLoop::ResetQuit();
    if (options_.seed) Seeds::SetMaster(*options_.seed);

    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        Log::Error(fmt::format("Cannot create the data folder '{}': {}", options_.dataDir.string(),
                               ec.message()));
    }
    PreferencesStore::Open(StoreFile(options_.dataDir));
    storeHook_ =
        FrameLoop::AddHook(FrameStage::EndOfFrame, [] { PreferencesStore::Get().EndFrame(); });

    // --- service start-up ---
    Input::Reset();
    AppEvents::Reset();
    FrameLoop::AddHook(FrameStage::Input, [] {
        Input::Poll();
        // Whatever came in (a touch, a resize, the window shown again) gets a fresh picture.
        if (Input::eventCount() > 0) Renderer::Invalidate();
    });
    // Progress must be on disk before the platform may kill a backgrounded or closing app.
    AppEvents::OnWillEnterBackground().Add([] { PreferencesStore::Get().Flush(); });
    AppEvents::OnApplicationPause().Add([](bool paused) {
        if (paused) PreferencesStore::Get().Flush();
    });
    AppEvents::OnQuitRequested().Add([] {
        PreferencesStore::Get().Flush();
        FrameLoop::RequestQuit();
    });
    Tweens::Install();

    RenderSettings render;
    render.mode = options_.headless
                      ? (options_.offscreen ? RenderMode::Offscreen : RenderMode::Headless)
                      : RenderMode::Window;
    render.title = options_.windowTitle;
    render.windowWidth = options_.windowWidth;
    render.windowHeight = options_.windowHeight;
    render.fullscreen = options_.fullscreen;
    Renderer::Init(render);  // falls back to headless, with an error, when no window can be made
    Renderer::InstallFrameHook();
    if (Renderer::mode() == RenderMode::Window) {
        auto source = std::make_shared<SdlInputSource>(Window::sdlHandle());
        source->setPointMapper([](Vec2 p) { return Screen::FromWindowPoint(p); });
        Input::AddSource(source);
    }
    UISystem::Install();  // after the input hook, so the UI sees this frame's touches

    AudioMixer::Initialize(Renderer::mode() == RenderMode::Window ? AudioOutput::Device
                                                                  : AudioOutput::Silent);
    AppEvents::OnApplicationPause().Add([](bool paused) {
        AudioMixer::setPaused(paused);
        Renderer::SetSuspended(paused);
    });

    PublisherServices::Configure(options_.dataDir, options_.publisherStartDelay);
    PublisherServices::Start();
    Physics2D::Install();
    // --- end service start-up ---
}

void Runtime::Shutdown() {
    // Objects go first so their OnDestroy hooks still see every service.
    World::Clear(true);
    Routines::Clear();

    // --- service shut-down ---
    PublisherServices::Shutdown();
    AudioMixer::Shutdown();
    UISystem::Uninstall();
    Renderer::Shutdown();
    Tweens::Uninstall();
    Input::Reset();
    AppEvents::Reset();
    // --- end service shut-down ---

    FrameLoop::ClearHooks();
    PreferencesStore::Close();
    Time::Reset();
    delete logFile_;
    logFile_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

Runtime::FrameResult Runtime::Frame(double elapsedSeconds) {
    const double most = std::max(kIdleWaitSeconds, allowedWait_);
    FrameLoop::Tick(static_cast<float>(std::clamp(elapsedSeconds, 0.0, most)));
    FrameResult result;
    const bool hidden = Renderer::IsSuspended() || Window::IsMinimized();
    const bool quiet = !Renderer::LastFrameChanged() && Input::eventCount() == 0;
    // A tween that starts (or plays again) gets its own quiet frames to show something.
    const int playing = Tweens::PlayingCount();
    quietFrames_ = quiet && playing <= playingBefore_ ? quietFrames_ + 1 : 0;
    playingBefore_ = playing;
    result.idle = hidden || (quiet && (playing == 0 || quietFrames_ > kQuietFrames));
    quietWakes_ = result.idle && quiet ? quietWakes_ + 1 : 0;
    result.wait = !result.idle                          ? 0
                  : quietWakes_ > kQuietWakes || hidden ? kLongIdleWaitSeconds
                                                        : kIdleWaitSeconds;
    allowedWait_ = result.wait;
    return result;
}

void Runtime::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::Tick(options_.fixedFrameStep);
}

// --- screenshots ---
namespace {

bool TakeScreenshot(const ScreenshotRequest& shot) {
    if (Renderer::IsHeadless()) {
        Log::Error(
            fmt::format("Screenshot {} not taken: nothing is drawn headless without "
                        "offscreen drawing",
                        shot.path));
        return false;
    }
    return Renderer::SaveScreenshot(shot.path);
}

}  // namespace
// --- end screenshots ---

RunSummary Runtime::Run(int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    RunSummary summary;
    while (!FrameLoop::QuitRequested() && (maxFrames <= 0 || summary.frames < maxFrames)) {
        if (options_.headless) {
            FrameLoop::Tick(options_.fixedFrameStep);
            // The window says so when its first picture is up; a headless run here.
            if (summary.frames == 0) Log::Info("First frame done");
        } else {
            // Windowed: real elapsed time, paced to the target frame rate (vsync also paces),
            // or, while nothing changes, asleep until an event or the idle timer.
            auto now = Clock::now();
            const FrameResult frame = Frame(std::chrono::duration<double>(now - last).count());
            last = now;
            int fps = Time::targetFrameRate();
            if (frame.idle) {
                Window::WaitForEvent(frame.wait);
            } else if (fps > 0) {
                auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(frameEnd);
            }
        }
        ++summary.frames;
        for (const ScreenshotRequest& shot : options_.screenshots) {
            if (shot.frame == summary.frames && TakeScreenshot(shot)) ++summary.screenshotsWritten;
        }
    }
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (shot.frame == 0) {
            if (TakeScreenshot(shot)) ++summary.screenshotsWritten;
        } else if (shot.frame > summary.frames) {
            Log::Warning(fmt::format("Screenshot {} not taken: the run ended after frame {}",
                                     shot.path, summary.frames));
        }
    }
    PreferencesStore::Get().Flush();
    summary.simulatedSeconds = Time::unscaledTime();
    summary.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return summary;
}

}  // namespace eng
