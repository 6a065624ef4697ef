/*
 * Keeps a copy of target pixels and one hash per tile for what that copy shows, 0 meaning nothing
 * usable. Stale flags needed tiles whose copy no longer matches, and Keep stores drawn areas under
 * their new hashes. Forget and Invalidate only zero hashes.
 */
#include "engine/render/detail/UnderLayers.h"

#include <algorithm>
#include <cstddef>

namespace eng::detail {

const std::vector<uint8_t>& UnderLayers::Stale(const std::vector<uint64_t>& under,
                                               const std::vector<uint8_t>* needed,
                                               const uint8_t* target, int width, int height,
                                               int columns) {
    const bool kept = pixels_.Resize(width, height, target);
    // Lost pixels or another tile layout make the old hashes meaningless, so all tiles restart as
    // not kept.
    if (!kept || columns != columns_ || kept_.size() != under.size()) {
        width_ = width;
        height_ = height;
        columns_ = columns;
        kept_.assign(under.size(), 0);
    }
    // A mask of another size cannot be matched to tiles, so all count as needed.
    if (needed && needed->size() != under.size()) needed = nullptr;
    stale_.resize(under.size());
    for (size_t t = 0; t < under.size(); ++t) {
        stale_[t] = (!needed || (*needed)[t]) && (kept_[t] == 0 || kept_[t] != under[t]);
    }
    return stale_;
}

template <typename F>
void UnderLayers::EachTile(const PixelRect& rect, F&& f) {
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width_, rect.x + rect.w), y1 = std::min(height_, rect.y + rect.h);
    if (x1 <= x0 || y1 <= y0 || columns_ <= 0) return;
    // The far edges are exclusive: x from 0 to kTile ends at column (kTile - 1) / kTile = 0.
    for (int r = y0 / kTile; r <= (y1 - 1) / kTile; ++r) {
        for (int c = x0 / kTile; c <= (x1 - 1) / kTile; ++c) {
            const size_t t = static_cast<size_t>(r) * static_cast<size_t>(columns_) + c;
            if (t < kept_.size()) f(t);
        }
    }
}

void UnderLayers::Keep(const uint8_t* pixels, int pitch, const std::vector<PixelRect>& areas,
                       const std::vector<uint64_t>& under) {
    if (under.size() != kept_.size()) return;
    for (const PixelRect& area : areas) {
        pixels_.Take(pixels, pitch, area);
        // Marks even partly covered tiles, so areas must hold whole tiles.
        EachTile(area, [&](size_t t) { kept_[t] = under[t]; });
    }
}

void UnderLayers::Forget(const PixelRect& rect) {
    EachTile(rect, [&](size_t t) { kept_[t] = 0; });
}

void UnderLayers::Invalidate() {
    std::fill(kept_.begin(), kept_.end(), 0);
}

}  // namespace eng::detail
