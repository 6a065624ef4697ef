#pragma once
// A copy of a frame's pixels, or of parts of them, to put back later: the layers a frame keeps
// instead of drawing them again. No SDL here.
#include <cstdint>
#include <vector>

#include "engine/render/detail/Resample.h"

namespace eng::detail {

class KeptPixels {
  public:
    // A width x height copy of the target whose pixels start at `target`. Its rows lie at the
    // same place in a memory page as the target's: a copy that lies just behind the target in
    // the page makes every load of a copying loop wait on the store before it (4 KiB
    // aliasing), which made putting pixels back four times slower. False when the pixels held
    // are lost (a new size or place).
    bool Resize(int width, int height, const uint8_t* target);
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows of width x 4 bytes.
    const uint8_t* data() const { return pixels_.data() + start_; }
    // Copies `area` (cut to the copy's size) of the target's pixels in, or back out.
    void Take(const uint8_t* pixels, int pitch, const PixelRect& area);
    void Restore(uint8_t* pixels, int pitch, const PixelRect& area) const;

  private:
    uint8_t* Start() { return pixels_.data() + start_; }

    static constexpr size_t kPage = 4096;
    int width_ = 0, height_ = 0;
    size_t start_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng::detail
