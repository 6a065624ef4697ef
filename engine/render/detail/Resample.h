#pragma once
// Resizes part of a picture to an exact pixel size, optionally turned by quarter turns and
// mirrored: area averaging when shrinking, bilinear when growing, in premultiplied alpha so
// transparent edges do not darken. The result stays premultiplied (colour times alpha), the form
// the software renderer blends from; it draws these copies pixel for pixel.
#include "engine/render/Image.h"

namespace eng::detail {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct Orientation {
    // The result's width runs along the source's height (and its height along the width).
    bool transpose = false;
    // Source coordinates decrease along the result's width / height.
    bool flipAlongWidth = false;
    bool flipAlongHeight = false;
};

// `source` holds straight (not premultiplied) RGBA; `part` is clipped to it. With `swapRedBlue`
// the result's bytes are B, G, R, A. Empty when nothing is left or the size is not positive.
Image Resample(const Image& source, PixelRect part, Orientation orientation, int width, int height,
               bool swapRedBlue = false);

}  // namespace eng::detail
