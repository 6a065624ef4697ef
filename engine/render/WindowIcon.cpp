// The window's icon: the desktop's window icon, or the page's tab icon in the browser.
#include <SDL.h>

#include "engine/render/Renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page has no window icon: paint the pixels into a canvas and make it the favicon.
// clang-format off
EM_JS(void, SetPageIcon, (int w, int h, const uint8_t* src), {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d');
    const data = ctx.createImageData(w, h);
    data.data.set(HEAPU8.subarray(src, src + w * h * 4));
    ctx.putImageData(data, 0, 0);
    let link = document.querySelector('link[rel="icon"]');
    if (!link) {
        link = document.createElement('link');
        link.rel = 'icon';
        document.head.appendChild(link);
    }
    link.href = canvas.toDataURL('image/png');
});
// clang-format on
#endif

namespace eng {

void Window::SetIcon(const Image& icon) {
    if (icon.Empty() || icon.pixels.size() != static_cast<size_t>(icon.width) * icon.height * 4)
        return;
#ifdef __EMSCRIPTEN__
    SetPageIcon(icon.width, icon.height, icon.pixels.data());
#else
    SDL_Window* window = sdlHandle();
    if (!window) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
#endif
}

}  // namespace eng
