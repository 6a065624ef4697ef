#pragma once
// A picture being painted: anti-aliased shapes composited over each other in premultiplied float
// colour, turned into an RGBA8 image at the end.
#include <vector>

#include "engine/core/ScopedMode.h"
#include "engine/render/Image.h"
#include "game/art/ArtImage.h"
#include "game/art/Paint.h"
#include "game/art/Shape.h"

namespace game::art {

class Canvas {
  public:
    // While one of these lives, canvases made only keep their size: nothing is painted and
    // ToImage gives a picture of the right size with no pixels. Running a painter under it tells
    // what the picture will be (size, pivot, borders) at a tiny fraction of painting it.
    using SizesOnly = eng::ScopedMode<struct SizesOnlyTag>;
    static bool sizesOnly() { return SizesOnly::active(); }

    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // False for a canvas made under SizesOnly.
    bool painting() const { return !px_.empty(); }

    // Paints the inside of `shape` with a one-pixel anti-aliased edge.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // A band of `width` pixels centred on the edge.
    void Stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1.0f);
    // A blurred copy of the shape, offset: drop shadows.
    void Shadow(const Shape& shape, Vec2 offset, float blur, Color color);
    // Soft light spreading `radius` pixels out of the shape (and filling it).
    void Glow(const Shape& shape, float radius, Color color);
    // Darkens (or lightens, with a light colour) the inside along the edge over `width` pixels.
    void InnerShade(const Shape& shape, float width, Color color);
    // Clears the inside of `shape` (cuts holes).
    void Erase(const Shape& shape);

    // Straight-alpha colour of a pixel.
    Color Pixel(int x, int y) const;
    // Copies another canvas on top of this one at (x, y).
    void Draw(const Canvas& other, int x, int y, float opacity = 1.0f);
    // Paints a picture scaled by `scale` with its top-left corner at `at` (bilinear filtering).
    void DrawImage(const eng::Image& image, Vec2 at, float scale, float opacity = 1.0f);
    eng::Image ToImage() const;

  private:
    // Calls f(x, y, centre) for each pixel whose centre lies in `box`.
    template <class F>
    void ForEach(const Box& box, F&& f);
    void Blend(int x, int y, Color straight, float coverage);

    int width_, height_;
    std::vector<float> px_;  // premultiplied RGBA; empty when only the size is kept
};

// A picture's pixels were painted (false for one made under Canvas::SizesOnly).
inline bool HasPixels(const eng::Image& image) {
    return !image.Empty() && image.pixels.size() == static_cast<size_t>(image.width) *
                                                        static_cast<size_t>(image.height) * 4;
}

// The painted canvas as a picture of the kit (the kit names it when it is registered).
ArtImage Finish(const Canvas& canvas, float pixelsPerUnit, NineSlice border = {});

}  // namespace game::art
