#pragma once
// The kit's common look, so every picture matches: a soft shadow below, a navy ink outline, the
// fill, and a gloss on the upper part.
#include "game/art/Canvas.h"

namespace game::art {

struct ToonStyle {
    float outline = 2.5f;
    float shadowBlur = 3.0f;
    Vec2 shadowOffset{0, 2.5f};
    float shadowAlpha = 0.3f;
    float gloss = 0.28f;  // opacity of the upper highlight; 0 for none
    float shade = 0.22f;  // opacity of the darkened rim inside; 0 for none
};

void ToonFill(Canvas& canvas, const Shape& shape, const Paint& fill, const ToonStyle& style = {});
// A light crescent along the top inside of `shape`.
void Gloss(Canvas& canvas, const Shape& shape, float opacity, float inset = 2.0f);

}  // namespace game::art
