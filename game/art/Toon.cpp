/*
 * Paints a shape in layers from back to front, where a strength of zero skips its layer; the
 * outline is a larger solid shape, so the fill has to come after it.
 */
#include "game/art/Toon.h"

#include <algorithm>

#include "game/art/Palette.h"

namespace game::art {

void ToonFill(Canvas& canvas, const Shape& shape, const Paint& fill, const ToonStyle& style) {
    if (style.shadowAlpha > 0)
        canvas.Shadow(Inflate(shape, style.outline), style.shadowOffset, style.shadowBlur,
                      palette::kInk.WithAlpha(style.shadowAlpha));
    if (style.outline > 0) canvas.Fill(Inflate(shape, style.outline), palette::kInk);
    canvas.Fill(shape, fill);
    if (style.shade > 0) canvas.InnerShade(shape, 4.0f, palette::kInk.WithAlpha(style.shade));
    if (style.gloss > 0) Gloss(canvas, shape, style.gloss);
}

void Gloss(Canvas& canvas, const Shape& shape, float opacity, float inset) {
    const Box& b = shape.bounds();
    // Measured before the inset: a shape 60 high gets a shift of 10.8, and one 10 high gets the
    // minimum of 2.
    float h = b.maxY - b.minY;
    Shape inner = Inflate(shape, -inset);
    // The inner shape minus itself moved down: what remains is a band along the top.
    Shape band = Subtract(inner, Translate(inner, {0, std::max(2.0f, h * 0.18f)}));
    canvas.Fill(band, eng::Color(1, 1, 1, 1), opacity);
}

}  // namespace game::art
