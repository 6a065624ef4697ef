/*
 * Keeps a copy of a 4-byte-per-pixel target so that areas of it can be put back later. Resize sets
 * the size and comes before any copying, Take copies an area in, and Restore writes it back at the
 * same coordinates. Both cut the area to the kept size first.
 */
#include "engine/render/detail/KeptPixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace eng::detail {
namespace {

// `area` cut to a width x height target; false when nothing is left.
bool Cut(const PixelRect& area, int width, int height, PixelRect& out) {
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(width, area.x + area.w), y1 = std::min(height, area.y + area.h);
    out = {x0, y0, x1 - x0, y1 - y0};
    return x1 > x0 && y1 > y0;
}

}  // namespace

// True means the earlier contents still stand; false means the buffer was made anew and zeroed, so
// nothing taken before survives.
bool KeptPixels::Resize(int width, int height, const uint8_t* target) {
    width = std::max(0, width);
    height = std::max(0, height);
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    const size_t place = reinterpret_cast<uintptr_t>(target) % kPage;
    if (width == width_ && height == height_ && !pixels_.empty() &&
        reinterpret_cast<uintptr_t>(data()) % kPage == place) {
        return true;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(bytes + kPage, 0);
    const size_t base = reinterpret_cast<uintptr_t>(pixels_.data()) % kPage;
    // Shifts the start so the copy has the target's offset within a page; the extra kPage bytes
    // make room for it. If kPage were 4096, place 256 and base 4000 would give 352, and 4000 + 352
    // is 256 past a page boundary.
    start_ = (place + kPage - base) % kPage;
    return false;
}

void KeptPixels::Take(const uint8_t* pixels, int pitch, const PixelRect& area) {
    PixelRect r;
    if (!Cut(area, width_, height_, r)) return;
    const size_t row = static_cast<size_t>(width_) * 4, bytes = static_cast<size_t>(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::memcpy(Start() + row * static_cast<size_t>(y) + static_cast<size_t>(r.x) * 4,
                    pixels + static_cast<ptrdiff_t>(y) * pitch + r.x * 4, bytes);
    }
}

void KeptPixels::Restore(uint8_t* pixels, int pitch, const PixelRect& area) const {
    PixelRect r;
    if (!Cut(area, width_, height_, r)) return;
    const size_t row = static_cast<size_t>(width_) * 4, bytes = static_cast<size_t>(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * pitch + r.x * 4,
                    data() + row * static_cast<size_t>(y) + static_cast<size_t>(r.x) * 4, bytes);
    }
}

}  // namespace eng::detail
