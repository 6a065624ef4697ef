/*
 * Finds which parts of the target must be redrawn by comparing tile hashes of successive draw
 * lists. Update runs Hash to fill next_, Collect compares it with shown_, the hashes of the
 * previous list, and Build turns the differing tiles into pixel rectangles. The two arrays are
 * then swapped, so each call is measured against the one before. Redo alters stored hashes so that
 * an area counts as changed next time, and AreasOf offers the same merging for a mask supplied by
 * the caller.
 */
#include "engine/render/detail/Damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace eng::detail {
namespace {

// More separate rectangles than this are merged row by row (each costs a pass over the list).
constexpr size_t kMaxRects = 24;

// For a fixed v each step is reversible, so two different hashes stay different when the same
// values are mixed into both. The result depends on order, which lets a change in stacking show
// up.
inline uint64_t Mix(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
}

// Widened to 64 bits so that callers can shift a second float into the upper half.
inline uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

uint64_t MixVertex(uint64_t h, const DrawVertex& v) {
    h = Mix(h, Bits(v.x) | Bits(v.y) << 32);
    h = Mix(h, Bits(v.u) | Bits(v.v) << 32);
    return Mix(h, uint64_t{v.r} | uint64_t{v.g} << 8 | uint64_t{v.b} << 16 | uint64_t{v.a} << 24);
}

struct Box {
    int x0, y0, x1, y1;  // half open
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Boxes that do not overlap give an inverted result, which Empty reports as empty.
    Box Cut(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

}  // namespace

void Damage::Hash(const DrawList& list, float scale, Vec2 offset, uint64_t frame) {
    // Every tile starts from this seed, so a new frame value, scale or offset makes all tiles
    // differ, even those no shape touches.
    uint64_t seed = Mix(Mix(frame, Bits(scale)), Bits(offset.x) | Bits(offset.y) << 32);
    next_.assign(shown_.size(), seed);
    cover_ = {};
    // Six tenths of the tiles, rounded up: 7 tiles give 51 / 10 = 5.
    const size_t coverTiles = (shown_.size() * 6 + 9) / 10;
    const Box target{0, 0, width_, height_};
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    const int vertexCount = static_cast<int>(vertices.size());
    batchHashes_.clear();
    for (const DrawBatch& batch : list.batches()) {
        const int batchIndex = static_cast<int>(batchHashes_.size());
        uint64_t batchHash = Mix(seed, static_cast<uint64_t>(batch.blend));
        if (batch.texture) {
            // The revision is mixed in beside the id so that a texture whose pixels changed
            // dirties the tiles it is drawn on, although the geometry is the same.
            batchHash = Mix(Mix(batchHash, batch.texture->id()), batch.texture->revision());
            if (salt_) batchHash = Mix(batchHash, salt_(*batch.texture));
        }
        Box area = target;
        if (batch.clip) {
            // As the renderer maps a clip: outwards to whole pixels.
            const Rect& c = *batch.clip;
            area = area.Cut({static_cast<int>(std::floor(offset.x + c.x * scale)),
                             static_cast<int>(std::floor(offset.y + c.y * scale)),
                             static_cast<int>(std::ceil(offset.x + c.xMax() * scale)),
                             static_cast<int>(std::ceil(offset.y + c.yMax() * scale))});
            batchHash = Mix(Mix(batchHash, Bits(c.x) | Bits(c.y) << 32),
                            Bits(c.width) | Bits(c.height) << 32);
        }
        // Pushed before the empty-area test so that batchHashes_ keeps one entry per batch, in the
        // list's order.
        batchHashes_.push_back(batchHash);
        if (area.Empty()) continue;
        const int end =
            std::min(batch.firstIndex + batch.indexCount, static_cast<int>(indices.size()));
        for (int i = batch.firstIndex; i + 3 <= end;) {
            const int first = i;
            const int* q = indices.data() + i;
            // A quad as DrawList stores it, (a, b, c) then (a, c, d), is hashed as one shape.
            const bool quad = i + 6 <= end && q[0] == q[3] && q[2] == q[4];
            const int count = quad ? 4 : 3;
            // Indices 0,1,2,0,2,3 become corners 0,1,2,3. For a lone triangle the fourth entry is
            // only filler, as count stops at 3.
            const int ids[4] = {q[0], q[1], q[2], quad ? q[5] : q[2]};
            i += quad ? 6 : 3;
            uint64_t h = batchHash;
            float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
            bool valid = true;
            for (int k = 0; k < count; ++k) {
                if (ids[k] < 0 || ids[k] >= vertexCount) {
                    valid = false;
                    break;
                }
                const DrawVertex& v = vertices[ids[k]];
                h = MixVertex(h, v);
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
            // A triangle or quad with an index out of range touches neither the batch hash nor the
            // tiles.
            if (!valid) continue;
            batchHashes_.back() = Mix(batchHashes_.back(), h);
            // An infinite extent cannot be placed on tiles, but the shape already counts in the
            // batch hash above.
            if (!std::isfinite(minX + maxX + minY + maxY)) continue;
            // A pixel of margin: edges round outwards and bilinear taps reach past them.
            const float x0 = offset.x + minX * scale - 1, x1 = offset.x + maxX * scale + 1;
            const float y0 = offset.y + minY * scale - 1, y1 = offset.y + maxY * scale + 1;
            // Clamped before the casts, because converting a float outside int's range is
            // undefined; the cut with the area then brings the box inside the target.
            const float far = 1e6f;
            Box box = area.Cut({static_cast<int>(std::floor(std::max(x0, -far))),
                                static_cast<int>(std::floor(std::max(y0, -far))),
                                static_cast<int>(std::ceil(std::min(x1, far))),
                                static_cast<int>(std::ceil(std::min(y1, far)))});
            if (box.Empty()) continue;
            // The box is half open, so its last pixel is x1 - 1: a box ending exactly at kTile
            // stays in column 0.
            const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile;
            const int r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile;
            // Measured on the shape's bounding box. The snapshot has to be taken before this shape
            // is mixed in below, and a later large shape replaces it. Only cover_ is reset at the
            // start of Hash, so under_ belongs to the current list only if this branch ran.
            if (static_cast<size_t>(c1 - c0 + 1) * static_cast<size_t>(r1 - r0 + 1) >= coverTiles) {
                // What lies under the topmost cover so far.
                cover_ = {batchIndex, first};
                under_.assign(next_.begin(), next_.end());
            }
            for (int r = r0; r <= r1; ++r) {
                uint64_t* row = next_.data() + static_cast<size_t>(r) * columns_;
                for (int c = c0; c <= c1; ++c) row[c] = Mix(row[c], h);
            }
        }
    }
}

void Damage::Collect() {
    const size_t tiles = shown_.size();
    size_t count = 0;
    for (size_t t = 0; t < tiles; ++t) {
        // Stores 0 or 1, so adding the entry to count counts the dirty tiles.
        dirty_[t] = next_[t] != shown_[t];
        count += dirty_[t];
    }
    whole_ = Build(dirty_, count, rects_, false);
}

// Any nonzero entry marks a tile, and the mask needs columns_ * rows_ entries, row by row. Passing
// exact rules out the row-span fallback, but a mask covering six tenths of the tiles still yields
// the whole target.
void Damage::AreasOf(const std::vector<uint8_t>& tiles, std::vector<PixelRect>& out) {
    size_t count = 0;
    for (uint8_t t : tiles) count += t != 0;
    Build(tiles, count, out, true);
}

// Returns true only when the result is the single whole-target rectangle. The count must be the
// number of nonzero entries in mask, since it alone decides between nothing, everything and the
// merging below.
bool Damage::Build(const std::vector<uint8_t>& mask, size_t count, std::vector<PixelRect>& out,
                   bool exact) {
    out.clear();
    const size_t tiles = mask.size();
    if (count == 0) return false;
    if (count * 10 >= tiles * 6) {  // most of it: one pass over the whole target is cheaper
        out.push_back({0, 0, width_, height_});
        return true;
    }
    auto build = [&](bool spans) {
        out.clear();
        // Runs of dirty tiles along each row (or each row's whole span), then runs of rows with
        // the same run stacked into one rectangle. Rects in tiles until the end.
        size_t open = 0;  // out[open..] end on the previous row
        for (int r = 0; r < rows_; ++r) {
            const uint8_t* row = mask.data() + static_cast<size_t>(r) * columns_;
            runs_.clear();
            for (int c = 0; c < columns_;) {
                if (!row[c]) {
                    ++c;
                    continue;
                }
                int e = c;
                while (e < columns_ && row[e]) ++e;
                // With spans, the row's first run is stretched to the end of the latest one. Dirty
                // columns 1, 2 and 5 give runs of width 2 and 1 normally, but one run at 1 of
                // width 5 here, including the clean columns between.
                if (spans && !runs_.empty()) {
                    runs_.back().w = e - runs_.back().x;
                } else {
                    runs_.push_back({c, r, e - c, 1});
                }
                c = e;
            }
            // out[open..) end on the row above: a run just like one of them extends it.
            const size_t candidates = out.size();
            for (const PixelRect& run : runs_) {
                bool merged = false;
                // The bound leaves out runs pushed for this row, which cannot be the one above.
                for (size_t k = open; k < candidates && !merged; ++k) {
                    PixelRect& above = out[k];
                    merged = above.x == run.x && above.w == run.w;
                    if (merged) ++above.h;
                }
                if (!merged) out.push_back(run);
            }
            // Those not extended are finished: move them before the ones reaching this row.
            auto reaches = [r](const PixelRect& p) { return p.y + p.h == r + 1; };
            auto from = out.begin() + static_cast<ptrdiff_t>(open);
            // Moves open past the finished rectangles. If A and B end on the row above and only B
            // is extended, A is moved in front and open grows by one, so the next row is compared
            // with B and this row's new runs.
            open += static_cast<size_t>(
                std::stable_partition(from, out.end(),
                                      [&](const PixelRect& p) { return !reaches(p); }) -
                from);
        }
    };
    build(false);
    // Leaves at most one run per row, at the price of redrawing clean tiles.
    if (!exact && out.size() > kMaxRects) build(true);
    for (PixelRect& p : out) {
        // The last column and row may reach past the target when its size is no multiple of kTile,
        // so the far edges are clamped.
        const int x1 = std::min((p.x + p.w) * kTile, width_);
        const int y1 = std::min((p.y + p.h) * kTile, height_);
        p = {p.x * kTile, p.y * kTile, x1 - p.x * kTile, y1 - p.y * kTile};
    }
    return false;
}

const std::vector<PixelRect>& Damage::Update(const DrawList& list, float scale, Vec2 offset,
                                             int width, int height, uint64_t frame) {
    width = std::max(0, width);
    height = std::max(0, height);
    // The tile grid depends on the size, so old hashes cannot be compared after a resize. The
    // zeros written here are placeholders, and clearing valid_ makes this call report the whole
    // target instead.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        columns_ = (width + kTile - 1) / kTile;
        rows_ = (height + kTile - 1) / kTile;
        shown_.assign(static_cast<size_t>(columns_) * rows_, 0);
        dirty_.assign(shown_.size(), 0);
        valid_ = false;
    }
    // Needs the grid set up above: it takes its tile count from shown_ and clips to width_ and
    // height_.
    Hash(list, scale, offset, frame);
    whole_ = !valid_;
    if (whole_) {
        rects_.assign(1, PixelRect{0, 0, width_, height_});
        if (width_ == 0 || height_ == 0) rects_.clear();
    } else {
        Collect();
    }
    // The swap comes after the comparison, and the next Hash overwrites what is left in next_. The
    // returned reference is to rects_, which the next call rewrites.
    std::swap(shown_, next_);
    valid_ = true;
    return rects_;
}

// Changes the stored hash of every tile the rectangle touches, so an identical list still finds
// them different at the next Update. The rectangle is in target pixels and is cut to the target
// first.
void Damage::Redo(const PixelRect& rect) {
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width_, rect.x + rect.w), y1 = std::min(height_, rect.y + rect.h);
    if (x1 <= x0 || y1 <= y0) return;
    for (int r = y0 / kTile; r <= (y1 - 1) / kTile; ++r) {
        for (int c = x0 / kTile; c <= (x1 - 1) / kTile; ++c)
            ++shown_[static_cast<size_t>(r) * columns_ + c];
    }
}

}  // namespace eng::detail
