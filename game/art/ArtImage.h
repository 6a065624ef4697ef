#pragma once
// One picture of the art kit with what a sprite needs to show it.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace game::art {

// Nine-slice borders in pixels (left, bottom, right, top, as sprites take them); zero when the
// picture does not stretch.
struct NineSlice {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct ArtImage {
    std::string name;
    eng::Image image;
    float pixelsPerUnit = 100;
    eng::Vec2 pivot{0.5f, 0.5f};  // normalised from the bottom-left corner
    NineSlice border;
};

}  // namespace game::art
