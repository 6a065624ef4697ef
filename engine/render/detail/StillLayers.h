#pragma once
// The bottom of a frame that stays still (the clear colour, the sea) kept as pixels, so that an
// area drawn again starts from one copy of them instead of drawing every still layer again. The
// layers are the draw list's leading batches: those unchanged over the last kSettle frames are
// taken in a copy of the target while a whole frame is drawn, and used while they stay the same.
// No SDL here.
#include <cstdint>
#include <vector>

#include "engine/render/detail/KeptPixels.h"
#include "engine/render/detail/Resample.h"

namespace eng::detail {

class StillLayers {
  public:
    static constexpr int kSettle = 30;   // frames the leading batches must stay the same
    static constexpr int kRetake = 120;  // frames between copies that cost a whole frame

    // This frame's batch hashes (in list order), what is drawn around the list, and the size.
    void Observe(const std::vector<uint64_t>& batches, uint64_t frame, int width, int height);
    // How many leading batches the copy holds, if they are this frame's (else 0).
    int usable() const { return usable_; }
    // How many leading batches to copy this frame, if a copy is due (else 0). `whole`: the frame
    // is drawn whole anyway; otherwise a copy is taken only every kRetake frames.
    int Wanted(bool whole) const;
    // The target's pixels with this frame's first `count` batches drawn (and nothing after).
    void Take(const uint8_t* pixels, int pitch, int count);
    // Puts the copy back over `area` of the target.
    void Restore(uint8_t* pixels, int pitch, const PixelRect& area) const;
    void Invalidate() { taken_ = 0; }

  private:
    std::vector<uint64_t> previous_, current_, takenHashes_;
    std::vector<int> recent_;  // common leading batches with the frame before, last kSettle
    uint64_t frame_ = 0;
    int width_ = 0, height_ = 0;
    int taken_ = 0, usable_ = 0, stable_ = 0;
    int64_t frames_ = 0, lastTake_ = -kRetake;
    KeptPixels pixels_;
};

}  // namespace eng::detail
