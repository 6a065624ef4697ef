#pragma once
// Puts the frame on screen. Three modes:
//   Headless  – no window, no GPU, no SDL video; nothing is drawn, but the prepare step of every
//               pass (UI layout) still runs each frame, and BuildFrame still produces the draw
//               list, so tests can check what would be drawn.
//   Window    – a resizable portrait window letterboxed into the fixed logical resolution,
//               hi-DPI aware, with vsync; drawing stops while it is minimised. Drawn by the GPU;
//               where GL has none (it would rasterise in software), by the engine's software
//               drawing on the window's surface, which redraws and sends only what changed.
//   Offscreen – SDL's software renderer drawing into a memory surface: real pixels without a
//               display, for screenshots and benchmarks. Frames redraw only what changed.
// Each frame draws the world (renderer components, through the main camera) and then the
// overlay passes in their order (UI canvases register one).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace eng {

enum class RenderMode { Headless, Window, Offscreen };

struct RenderSettings {
    RenderMode mode = RenderMode::Headless;
    std::string title = "Game";
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;  // desktop fullscreen, still letterboxed
    bool resizable = true;
    bool vsync = true;
    int logicalWidth = 1080;
    int logicalHeight = 1920;
    int offscreenWidth = 540;  // size of the offscreen surface (0: the logical size)
    int offscreenHeight = 960;
    Color barColor = Color::Black();                  // the letterbox bars
    Color clearColor = Color::FromBytes(24, 64, 96);  // when there is no camera
};

struct RenderStats {
    int batches = 0;
    int triangles = 0;
    int worldRenderers = 0;
};

class Renderer {
  public:
    // Returns false (with an error in the log) when the window or renderer cannot be made; the
    // renderer then stays headless.
    static bool Init(const RenderSettings& settings);
    static void Shutdown();
    static RenderMode mode();
    static bool IsHeadless() { return mode() == RenderMode::Headless; }
    static const RenderSettings& settings();

    // One frame: prepares every pass, then draws and presents unless headless, minimised or
    // suspended. Returns whether anything was drawn. This is the Render-stage frame hook.
    static bool RenderFrame();
    // Adds RenderFrame to the frame loop's Render stage; returns the hook id.
    static int InstallFrameHook();
    // Collects the frame's draw list without touching the screen (runs the prepare steps too).
    static void BuildFrame(DrawList& list);

    // Draws the current frame and writes it as a PNG (needs Window or Offscreen mode).
    static bool SaveScreenshot(const std::string& path);
    // Draws the current frame and reads its pixels (the letterboxed game area).
    static bool Capture(Image& out);
    // Reads what the last frame left in the target (the game area), drawing nothing: frames
    // drawn only where they changed must match frames drawn whole.
    static bool ReadShown(Image& out);

    // Window mode: a frame that would show exactly what is on screen already (the same shapes
    // over the same texture pixels) is not submitted or presented. Whether the last RenderFrame
    // put a new picture on screen.
    static bool LastFrameChanged();
    // The next frame is presented even when it looks the same (the window was exposed,
    // resized or came back).
    static void Invalidate();

    // Stops drawing while the app is in the background; clocks and layout go on.
    static void SetSuspended(bool suspended);
    static bool IsSuspended();
    // Waits for the display's refresh when presenting (windowed); remembered for a later window.
    static void SetVSync(bool vsync);

    // Overlay passes draw after the world, lowest order first. `prepare` runs every frame, also
    // headless; `draw` only when drawing. Returns an id for RemovePass.
    static int AddPass(int order, std::function<void()> prepare,
                       std::function<void(DrawList&)> draw);
    static void RemovePass(int id);

    static const RenderStats& stats();
    static int64_t framesDrawn();
};

// The game window (Window mode only; harmless no-ops otherwise).
class Window {
  public:
    static bool IsOpen();
    static bool IsMinimized();
    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);
    static void SetTitle(const std::string& title);
    // The picture the desktop shows for the window (the browser: the page's tab icon).
    static void SetIcon(const Image& icon);
    // Window size in the desktop's units (not pixels on hi-DPI screens).
    static Vec2 size();
    // Asks for typed text (and the on-screen keyboard on phones) while a text field is edited.
    static void SetTextInputActive(bool active);
    // The idle loop's wait: returns once an event is queued (it stays queued for the input
    // source) or `maxSeconds` have passed. Without a window it returns at once.
    static void WaitForEvent(double maxSeconds);
    // For the SDL input source (engine runtime only); null without a window.
    static SDL_Window* sdlHandle();
};

}  // namespace eng
