#pragma once
// Recognises the quads of a draw list that are plain rectangles of a texture (or of a colour):
// one colour on every corner, right angles, and texture coordinates that run along the
// rectangle's sides. The software renderer draws those as blits, which costs a fraction of
// rasterising two triangles. No SDL here, so the maths is tested on its own.
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng::detail {

struct QuadShape {
    // The rectangle before rotation: centre and size in target pixels, turned clockwise by
    // `angle` degrees on screen (0 when its sides are horizontal and vertical).
    Vec2 center;
    float width = 0, height = 0;
    float angle = 0;
    bool axisAligned = true;
    // The corners' own extremes (axis-aligned quads): neighbours that share corners share these
    // exactly, where centre and size would differ in the last bit.
    float left = 0, top = 0, right = 0, bottom = 0;
    // The part of the texture (0..1) shown and how it lies in the rectangle: without `transpose`
    // u runs along the rectangle's width and v along its height; with it the other way round.
    // The flips say the coordinate decreases along that side (left to right, top to bottom).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0 < u1, v0 < v1
    bool transpose = false;
    bool flipAlongWidth = false;   // the coordinate that runs along the width decreases
    bool flipAlongHeight = false;  // the coordinate that runs along the height decreases
    Color8 color;
};

// `corners` in perimeter order (as DrawList::AddQuad stores them). `textured` false ignores the
// texture coordinates. Empty when the quad is not such a rectangle.
std::optional<QuadShape> RecogniseQuad(const std::array<const DrawVertex*, 4>& corners,
                                       bool textured);

}  // namespace eng::detail
