#pragma once
// Render-module internals shared by its .cpp files. Includes SDL: never include from a public
// header or from game code.
#include <SDL.h>

#include <cstdint>

namespace eng::detail {

// The SDL renderer in use (window or offscreen); null when headless.
SDL_Renderer* ActiveSdlRenderer();
// Changes every time a renderer is created, so textures made for a destroyed one (whose SDL
// textures died with it) are recognised as stale.
uint64_t RendererGeneration();

}  // namespace eng::detail
