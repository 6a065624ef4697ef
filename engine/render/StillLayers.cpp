/*
 * Counts the leading batches that repeat from call to call and keeps a copy of the pixels for such
 * a run, so they can be put back. Observe goes first, since Wanted reads its counts and Take
 * copies hashes from the list it stored; Restore then copies an area back from what Take saved.
 */
#include "engine/render/detail/StillLayers.h"

#include <algorithm>
#include <cstddef>

namespace eng::detail {

void StillLayers::Observe(const std::vector<uint64_t>& batches, uint64_t frame, int width,
                          int height) {
    ++frames_;
    std::swap(previous_, current_);
    current_.assign(batches.begin(), batches.end());
    const bool sameFrame = frame == frame_ && width == width_ && height == height_;
    if (!sameFrame) taken_ = 0;
    frame_ = frame;
    width_ = width;
    height_ = height;
    size_t common = 0;
    if (sameFrame) {
        while (common < current_.size() && common < previous_.size() &&
               current_[common] == previous_[common]) {
            ++common;
        }
    }
    // The lowest of the last kSettle counts is used, so one changed call holds the number down
    // until it drops out: 5, 2, 5 gives 2.
    recent_.push_back(static_cast<int>(common));
    if (recent_.size() > static_cast<size_t>(kSettle)) recent_.erase(recent_.begin());
    stable_ = recent_.size() < static_cast<size_t>(kSettle)
                  ? 0
                  : *std::min_element(recent_.begin(), recent_.end());
    usable_ = 0;
    if (taken_ > 0 && static_cast<size_t>(taken_) <= current_.size() &&
        std::equal(takenHashes_.begin(), takenHashes_.end(), current_.begin())) {
        usable_ = taken_;
    } else {
        taken_ = 0;
    }
}

int StillLayers::Wanted(bool whole) const {
    if (usable_ > 0 || stable_ <= 0) return 0;
    if (!whole && frames_ - lastTake_ < kRetake) return 0;
    return stable_;
}

// `count` must not exceed the number of batches last observed, as that many hashes are copied.
void StillLayers::Take(const uint8_t* pixels, int pitch, int count) {
    pixels_.Resize(width_, height_, pixels);
    pixels_.Take(pixels, pitch, {0, 0, width_, height_});
    takenHashes_.assign(current_.begin(), current_.begin() + count);
    taken_ = usable_ = count;
    lastTake_ = frames_;
}

void StillLayers::Restore(uint8_t* pixels, int pitch, const PixelRect& area) const {
    if (taken_ > 0) pixels_.Restore(pixels, pitch, area);
}

}  // namespace eng::detail
