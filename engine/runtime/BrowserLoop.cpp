// The browser drives the frame loop: it calls one frame per animation frame, and the page tells
// the game when it is hidden or shown. Only the WebAssembly build has this file's body.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/input/AppEvents.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferencesStore.h"

namespace eng {
namespace {

double g_lastFrame = 0;
// The game's own time per frame (not the browser's wait between frames), smoothed, in ms.
double g_frameMs = 0;

void BrowserFrame() {
    const double start = emscripten_get_now();
    const float dt = g_lastFrame > 0 ? static_cast<float>((start - g_lastFrame) / 1000.0) : 0.f;
    g_lastFrame = start;
    FrameLoop::Tick(std::clamp(dt, 0.f, 0.1f));
    const double spent = emscripten_get_now() - start;
    g_frameMs = g_frameMs == 0 ? spent : g_frameMs * 0.95 + spent * 0.05;
    if (FrameLoop::QuitRequested()) emscripten_cancel_main_loop();
}

void CopySavesToBrowserStorage() {
    // clang-format off
    EM_ASM({ if (Module.tidebreakSync) Module.tidebreakSync(); });
    // clang-format on
}

}  // namespace

void Runtime::RunInBrowser() {
    // The save folder lives in memory: each commit is copied to IndexedDB (pre.js folds calls
    // that come while a copy is under way into one more copy).
    PreferencesStore::SetCommitListener(CopySavesToBrowserStorage);
    // 0 frames per second: follow the browser's animation frames (the display's rate). The call
    // does not return; the runtime lives as long as the page.
    emscripten_set_main_loop(BrowserFrame, 0, 1);
}

}  // namespace eng

extern "C" {

// Page hidden (1) or shown (0): the same path a phone's background and foreground take.
EMSCRIPTEN_KEEPALIVE void tidebreak_page_visibility(int hidden) {
    using eng::InputEvent;
    using eng::InputEventType;
    if (hidden != 0 && !eng::AppEvents::inBackground()) {
        eng::AppEvents::Dispatch(InputEvent::App(InputEventType::WillEnterBackground));
        eng::AppEvents::Dispatch(InputEvent::App(InputEventType::DidEnterBackground));
    } else if (hidden == 0 && eng::AppEvents::inBackground()) {
        eng::AppEvents::Dispatch(InputEvent::App(InputEventType::WillEnterForeground));
        eng::AppEvents::Dispatch(InputEvent::App(InputEventType::DidEnterForeground));
    }
}

// What a frame costs the game itself, in milliseconds (smoothed), for the page's own measurement.
EMSCRIPTEN_KEEPALIVE double tidebreak_frame_ms() {
    return eng::g_frameMs;
}
}
#endif
