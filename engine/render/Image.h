#pragma once
// An RGBA8 picture in memory. Procedural art is drawn into these at start-up and then uploaded as
// textures (or kept as-is when headless): Sprite::Create(image, pixelsPerUnit, pivot, border).
// The UI component that shows a sprite is eng::UIImage (engine/ui/UIImage.h); this name stays.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major, top row first, 4 bytes per pixel (R, G, B, A)

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace eng
