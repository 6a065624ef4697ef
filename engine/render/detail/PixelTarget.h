#pragma once
// Blends premultiplied pictures and colours straight into 32-bit pixels in memory: the frame of
// the software renderer. A picture drawn pixel for pixel costs a few operations per pixel, with
// tints, fades and additive blending included (SDL's own blitters fall back to slow generic
// code for those). Blending follows SDL's rules, so frames look the same either way:
//   alpha:    colour = source × source alpha + colour × (1 − source alpha), likewise alpha
//   additive: colour = colour + source × source alpha, alpha unchanged
// No SDL here, so it is tested on plain images.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/detail/Resample.h"

namespace eng::detail {

// The part [from, to) of a picture's row that has any pixel not fully transparent (empty rows:
// from == to).
struct RowSpan {
    uint16_t from = 0, to = 0;
};

class PixelTarget {
  public:
    // `bgr`: the bytes of a pixel are B, G, R, A (else R, G, B, A). `pitch` in bytes.
    PixelTarget(uint8_t* pixels, int width, int height, int pitch, bool bgr);
    // An image used as the target (its R, G, B, A byte order); for tests.
    explicit PixelTarget(Image& image);

    bool bgr() const { return bgr_; }
    // Drawing stays inside this rectangle (cut to the target).
    void SetClip(PixelRect clip);

    // A rectangle of `color` (straight alpha).
    void Fill(PixelRect rect, Color8 color, BlendMode blend);
    // The same over pixels first copied into the rectangle from `below` (an image of the
    // target's size and byte order, `belowPitch` bytes a row): what lay under it and it, in one
    // pass over the pixels.
    void FillOver(PixelRect rect, Color8 color, BlendMode blend, const uint8_t* below,
                  int belowPitch);
    // A premultiplied picture (in this target's byte order) pixel for pixel with its top-left
    // corner at (x, y), times `tint`. `opaque`: every pixel of the picture has full alpha.
    // `spans` (one per row of the picture, if given): where each row is not fully transparent;
    // the rest of the row is not looked at.
    void Blit(const Image& picture, bool opaque, int x, int y, Color8 tint, BlendMode blend,
              const std::vector<RowSpan>* spans = nullptr);
    // The picture stretched over `rect`, sampled bilinearly (its edge pixels repeat outwards,
    // so neighbouring rectangles meet without a seam).
    void BlitScaled(const Image& picture, PixelRect rect, Color8 tint, BlendMode blend);
    // A picture with a one-pixel transparent rim (see Padded), its inside stretched over a
    // width × height rectangle centred on `center`, turned `angle` degrees clockwise on screen,
    // sampled bilinearly.
    void BlitTransformed(const Image& picture, Vec2 center, float width, float height, float angle,
                         Color8 tint, BlendMode blend);

    // Each row's span of a premultiplied picture (rows longer than 65,535 are taken whole).
    static std::vector<RowSpan> Spans(const Image& picture);
    // `picture` inside a one-pixel transparent rim, as BlitTransformed takes it.
    static Image Padded(const Image& picture);

  private:
    uint8_t* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }
    // Tint channels in this target's byte order.
    Color8 Ordered(Color8 c) const;

    uint8_t* pixels_;
    int width_, height_, pitch_;
    bool bgr_;
    PixelRect clip_;
};

}  // namespace eng::detail
