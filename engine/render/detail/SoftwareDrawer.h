#pragma once
// Draws frames on SDL's software renderer, where rasterising triangles is slow. Every quad that
// is a plain rectangle of a texture (sprites, tiles, nine-slice pieces, text, particles) is
// blended straight into the frame's pixels from a copy resized (and turned by quarter turns) once
// to exactly its size on screen, so a frame mostly copies pixels; rectangles at other angles are
// sampled from such a copy. Only other shapes (radial fills, tapered lines) go through SDL's
// geometry.
//
// A frame may be drawn only in some areas (the parts that changed): shapes outside them are
// skipped before any work. Copies are remembered across frames and dropped once unused for a
// while the picture was drawn at other sizes, or for very long. A picture drawn at a new size
// every frame (particles growing, a tweened pop) would waste a copy a frame: once it has wasted
// a few, it is scaled on the fly for a while instead, sampled bilinearly from a copy halved
// (as often as still leaves it bigger than drawn) once. New copies per frame are limited too,
// so a screen full of new pictures is scaled on the fly for its first frames rather than
// stalling one.
// Includes SDL: render module internals only.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/detail/KeptPixels.h"
#include "engine/render/detail/PixelTarget.h"
#include "engine/render/detail/QuadShape.h"
#include "engine/render/detail/Resample.h"

namespace eng::detail {

class SoftwareDrawer {
  public:
    // Starts a frame into `surface`, the pixels `renderer` draws into. False (and nothing to
    // do until the next frame) when its pixel format is not a 32-bit one this drawer writes.
    // `again`: the same frame drawn once more (a screenshot), drawn as the frame itself was.
    bool BeginFrame(SDL_Renderer* renderer, SDL_Surface* surface, bool again = false);
    // An opaque rectangle (letterbox bars, background).
    void Fill(const SDL_Rect& rect, Color8 color);
    // Only these parts of the target are drawn this frame (BeginFrame: all of it); every
    // drawing call below stays inside them.
    void SetAreas(const std::vector<PixelRect>& areas);
    // Later draws stay inside `clip` (target pixels).
    void SetClip(const SDL_Rect& clip);
    // Triangles `indices[0..indexCount)` of `vertices` (already in target pixels) of one batch.
    void Draw(Texture* texture, BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);
    // The quad at `indices` (of a batch without texture) drawn as Draw would, over the pixels
    // of `below` (a copy of the target's size) put back first, in one pass: the kept layers
    // under a cover and the cover. Only a plain rectangle holding every area under the clip;
    // false (nothing drawn) otherwise.
    bool DrawCover(Texture* texture, BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, const KeptPixels& below);
    // Lands everything drawn so far in the pixels (SDL's queued geometry too).
    void Flush() {
        if (target_) Sync();
    }
    void EndFrame();
    // Frees every copy (a renderer is going away, or tests).
    void Clear();

    int copyCount() const { return static_cast<int>(copies_.size()); }
    // Where this frame drew a picture roughly (scaled on the fly while its copy waits for a
    // later frame's allowance): those parts should be drawn again.
    const std::vector<PixelRect>& roughAreas() const { return rough_; }
    // Changes when the way pictures of `texture` are sized changes (exact copies or scaled).
    uint64_t SizingSalt(const Texture& texture) const;

  private:
    struct Key {
        uint64_t texture, revision;
        int sx, sy, sw, sh, width, height;
        uint8_t orientation;
        int turn = 0;  // turned copies: the angle in steps of kTurnStep (see TurnedFor)
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    enum class Sizing { Exact, Scaled };
    struct Copy {
        Image pixels;  // premultiplied, in the target's byte order
        bool opaque = false;
        std::vector<RowSpan> spans;  // of each row, where it is not fully transparent
        Sizing madeFor = Sizing::Exact;
        int64_t created = 0, lastUsed = 0;
    };
    struct Churn {
        int wasted = 0;
        int64_t lastWaste = 0;
        Sizing sizing = Sizing::Exact;
        int64_t until = 0;  // when sizing goes back to Exact
        int64_t madeFrame = 0;
        int madeThisFrame = 0;
        int64_t lastRevisit = INT64_MIN / 2;  // a copy made long before was drawn again
        // The sizes a big picture was asked for (a copy found or not) in a shown frame: the
        // last frame it was drawn in and the one before that (a size it did not have then
        // means it is moving).
        struct Asks {
            static constexpr int kMost = 4;
            struct Size {
                PixelRect part;
                int width = 0, height = 0;
            };
            int64_t frame = INT64_MIN / 2;
            int count = 0;
            bool many = false;  // more sizes than kept
            Size sizes[kMost];
            bool Holds(PixelRect part, int width, int height) const;
        } ask, asked;
    };

    bool DrawQuad(Texture* texture, BlendMode blend, const QuadShape& shape);
    // The copy of `part` at width x height (with a transparent rim when `padded`); made now
    // unless `optional` and this frame's allowance for new copies is used up.
    const Copy* CopyFor(const Texture& texture, PixelRect part, Orientation orientation, int width,
                        int height, bool padded, Sizing madeFor, bool optional);
    // The part at width x height turned by `turn` steps, in a box just around it, so a turned
    // picture (a ship, a tilted streak) is blended as a plain copy; null when the picture is
    // not worth a copy this frame.
    const Copy* TurnedFor(const Texture& texture, PixelRect part, Orientation orientation,
                          int width, int height, int turn);
    // The part halved as often as it stays at least width x height, to scale from.
    const Copy* ReducedFor(const Texture& texture, PixelRect part, Orientation orientation,
                           float width, float height, bool padded);
    Sizing SizingOf(uint64_t texture) const;
    // Whether a big picture asked for at a size with no copy is changing size every frame
    // (a card popping in): it is then drawn roughly from a reduced copy until it settles,
    // rather than paying for an exact copy at every size it passes.
    bool Moving(Churn& churn, PixelRect part, int width, int height);
    // Whether a picture this big (its part or its size on screen) is worth drawing roughly
    // rather than copying at every size it passes.
    static bool Big(PixelRect part, int width, int height);
    // Notes the size a big picture is asked for this frame.
    void Ask(Churn& churn, PixelRect part, int width, int height);
    // The texture's frame record, about to make a copy for `key`.
    Churn& Making(const Key& key, Sizing madeFor);
    static size_t Forgotten(const Key& key, Sizing madeFor);
    // A copy found for this frame.
    const Copy* Use(const Key& key, Copy& copy);
    // Whether the picture lately came back to a copy made a while before.
    bool Revisits(const Churn& churn) const;
    void CutAreas();
    // Runs `paint` once per area of this frame, with the target's clip set to it.
    template <typename F>
    void Paint(F&& paint) {
        for (const SDL_Rect& c : areaClips_) {
            target_->SetClip({c.x, c.y, c.w, c.h});
            paint();
        }
    }
    void NoteRough(const DrawVertex* corners);
    void Sync();
    void Trim();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::optional<PixelTarget> target_;
    bool sdlPending_ = false;  // SDL has queued drawing that must land before ours
    std::vector<PixelRect> areas_;
    PixelRect clip_;
    std::vector<SDL_Rect> areaClips_;  // the areas cut to the clip
    std::vector<PixelRect> rough_;
    bool refused_ = false;
    bool moving_ = false;  // the quad being drawn is a big picture changing size

    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::unordered_map<uint64_t, Churn> churn_;
    std::vector<Key> newborn_;
    std::unordered_map<size_t, int64_t> forgotten_;  // wasted copies' keys, when freed
    int64_t frame_ = 0;
    int64_t shown_ = 0;  // frames drawn, not counting the same frame drawn again
    int64_t pixels_ = 0;
    int64_t newPixels_ = 0;  // made this frame
};

}  // namespace eng::detail
