#pragma once
// Which parts of the target a frame changes, found by comparing its draw list with the one drawn
// before. The target is cut into square tiles; each tile keeps a hash of every shape that touches
// it (with its texture's pixels, blend and clip), in drawing order. A tile whose hash is the same
// as last frame's would be drawn to the same pixels, so only the other tiles are drawn again (and,
// in a window, sent to the screen). No SDL here, so it is tested on plain draw lists.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/detail/Resample.h"

namespace eng::detail {

class Damage {
  public:
    static constexpr int kTile = 16;  // target pixels

    // The topmost shape of the list that covers most of the target (a dimming overlay, a
    // screen fade, the sea): its batch and its first index. `batch` < 0: none.
    struct Cover {
        int batch = -1;
        int index = 0;
    };

    // Anything about a texture that changes how the same shape of it is drawn (the software
    // drawer's way of sizing it), folded into the hash of its shapes.
    using TextureSalt = std::function<uint64_t(const Texture&)>;
    void SetTextureSalt(TextureSalt salt) { salt_ = std::move(salt); }

    // The areas of a `width` x `height` target that `list` (logical pixels, drawn at `scale`
    // and then moved by `offset`) changes since the last Update. `frame` stands for everything
    // drawn outside the list (background, bars): when it changes, everything is redrawn. The
    // first frame, a new size or an Invalidate redraw everything too. Rectangles do not
    // overlap.
    const std::vector<PixelRect>& Update(const DrawList& list, float scale, Vec2 offset, int width,
                                         int height, uint64_t frame);
    // The next Update redraws everything.
    void Invalidate() { valid_ = false; }
    // The tiles under `rect` are drawn again next frame even if unchanged (the drawer drew them
    // only roughly this time).
    void Redo(const PixelRect& rect);
    // Whether the last Update redraws the whole target.
    bool whole() const { return whole_; }
    // The last Update's hash of each batch of the list (its shapes and how they are drawn).
    const std::vector<uint64_t>& batchHashes() const { return batchHashes_; }
    // The last Update's cover, and each tile's hash of what the list draws under it (all of it
    // when there is no cover).
    Cover cover() const { return cover_; }
    const std::vector<uint64_t>& underHashes() const { return under_; }
    // The tiles flagged in `tiles` (one per tile, rows of columns) as non-overlapping
    // rectangles of target pixels that cover no other tile (the whole target past 60 % of
    // them).
    void AreasOf(const std::vector<uint8_t>& tiles, std::vector<PixelRect>& out);
    // The tiles the last Update's areas hold (one per tile); null when they are all of them.
    const std::vector<uint8_t>* changedTiles() const { return whole_ ? nullptr : &dirty_; }
    int columns() const { return columns_; }

  private:
    void Hash(const DrawList& list, float scale, Vec2 offset, uint64_t frame);
    void Collect();
    // Rectangles of the tiles flagged in `mask` (`count` of them) into `out`; true when that
    // is the whole target. Unless `exact`, many rectangles are merged into fewer that also
    // cover tiles between them.
    bool Build(const std::vector<uint8_t>& mask, size_t count, std::vector<PixelRect>& out,
               bool exact);

    TextureSalt salt_;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    bool valid_ = false;
    bool whole_ = true;
    std::vector<uint64_t> shown_, next_, batchHashes_, under_;
    Cover cover_;
    std::vector<uint8_t> dirty_;
    std::vector<PixelRect> rects_, runs_;
};

}  // namespace eng::detail
