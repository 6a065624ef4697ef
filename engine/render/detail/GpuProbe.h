#pragma once
// How the window should be drawn: through the GPU when there is one, else with the engine's own
// software drawing on the window's surface. Includes SDL: render module internals only.
#include <SDL.h>

namespace eng::detail {

// True when the machine plainly has no GPU for GL to use (Linux without DRM or NVIDIA device
// nodes), so creating a GL context can be skipped. False when unsure, and in the browser.
bool NoGpuDevice();
// Whether `renderer` is a GL renderer whose driver rasterises on the CPU (llvmpipe, softpipe,
// swrast, SwiftShader...). False for anything else, and in the browser (WebGL).
bool RendersInSoftware(SDL_Renderer* renderer);
// SDL's software renderer on the window's own surface (which SDL keeps in plain memory rather
// than behind a GPU texture). Null where that is not available (the browser keeps its path).
SDL_Renderer* CreateWindowSurfaceRenderer(SDL_Window* window);

}  // namespace eng::detail
