#pragma once
// What a frame draws under a big cover (the draft screen's dimming overlay, a screen fade)
// kept as pixels, tile by tile. While the cover fades, every tile changes, but under it only
// the tiles where something moved do: those are drawn again into the copy, and the rest of the
// frame starts from the copy and draws only the cover and what lies above it. Each tile
// remembers the hash of what it holds (the damage tracker's hash of the shapes under the
// cover), so a tile is used only while it holds exactly what would be drawn there. No SDL here.
#include <cstdint>
#include <vector>

#include "engine/render/detail/KeptPixels.h"
#include "engine/render/detail/Resample.h"

namespace eng::detail {

class UnderLayers {
  public:
    static constexpr int kTile = 16;  // the damage tracker's tiles

    // Of the tiles to draw (`needed`, one per tile in rows of `columns`; null: all of them) of
    // a width x height target whose pixels start at `target`, those whose kept pixels are not
    // what `under` (each tile's hash of what lies under the cover) stands for. (A tile not
    // drawn this frame may stay stale.)
    const std::vector<uint8_t>& Stale(const std::vector<uint64_t>& under,
                                      const std::vector<uint8_t>* needed, const uint8_t* target,
                                      int width, int height, int columns);
    // The target's pixels in `areas` (whole tiles) now hold what lies under the cover, as
    // `under` hashes it: they are kept.
    void Keep(const uint8_t* pixels, int pitch, const std::vector<PixelRect>& areas,
              const std::vector<uint64_t>& under);
    // The tiles touching `rect` hold nothing usable (drawn roughly there).
    void Forget(const PixelRect& rect);
    // Puts the kept pixels back over `area` of the target.
    void Restore(uint8_t* pixels, int pitch, const PixelRect& area) const {
        pixels_.Restore(pixels, pitch, area);
    }
    const KeptPixels& pixels() const { return pixels_; }
    void Invalidate();

  private:
    template <typename F>
    void EachTile(const PixelRect& rect, F&& f);

    int width_ = 0, height_ = 0, columns_ = 0;
    std::vector<uint64_t> kept_;  // per tile; 0: nothing kept
    std::vector<uint8_t> stale_;
    KeptPixels pixels_;
};

}  // namespace eng::detail
