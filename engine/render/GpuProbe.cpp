#include "engine/render/detail/GpuProbe.h"

#include <cstring>

#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>

#include <filesystem>
#endif

namespace eng::detail {

#ifdef __EMSCRIPTEN__

bool NoGpuDevice() {
    return false;
}
bool RendersInSoftware(SDL_Renderer*) {
    return false;
}
SDL_Renderer* CreateWindowSurfaceRenderer(SDL_Window*) {
    return nullptr;
}

#else

namespace {

// The user's own choice of SDL render driver wins over any guess of ours.
bool DriverChosenByUser() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint && *hint;
}

}  // namespace

bool NoGpuDevice() {
#if defined(__linux__)
    if (DriverChosenByUser()) return false;
    std::error_code ec;
    namespace fs = std::filesystem;
    if (fs::exists("/dev/nvidiactl", ec)) return false;
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
        (void)entry;
        return false;  // a DRM node: GL may well have a GPU
    }
    return true;
#else
    return false;
#endif
}

bool RendersInSoftware(SDL_Renderer* renderer) {
    if (!renderer || DriverChosenByUser()) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current once it is made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft :
         {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader", "lavapipe"}) {
        if (std::strstr(name, soft)) return true;
    }
    return false;
}

SDL_Renderer* CreateWindowSurfaceRenderer(SDL_Window* window) {
    // Otherwise SDL may keep the window's surface in a texture of a GPU renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
            std::strcmp(info.name, "software") == 0) {
            return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
        }
    }
    return nullptr;
}

#endif

}  // namespace eng::detail
