#pragma once
// One frame's geometry in screen pixels (logical, y down), built by the world and UI passes and
// handed to the backend. Consecutive shapes with the same texture, blend and clip share one batch,
// so a frame costs one draw call per run of same-texture shapes rather than one per sprite.
// Building a list needs no window: tests inspect it headless.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode : uint8_t { Alpha, Additive };

// Laid out like SDL_Vertex so the backend hands the array over as is.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct DrawBatch {
    Texture* texture = nullptr;  // null: plain colour
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> clip;  // screen pixels
    int firstIndex = 0;
    int indexCount = 0;
};

struct Color8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color8 From(Color c);
};

class DrawList {
  public:
    // Corners in order: top-left, top-right, bottom-right, bottom-left (any winding works).
    void AddQuad(Texture* texture, const std::array<Vec2, 4>& corners,
                 const std::array<Vec2, 4>& uvs, Color color, BlendMode blend = BlendMode::Alpha);
    // An axis-aligned rectangle in screen pixels, whole texture or plain colour.
    void AddRect(const Rect& screenRect, Color color, Texture* texture = nullptr,
                 Rect uv = {0, 0, 1, 1});
    // A thick segment whose width and colour change from a to b.
    void AddLine(Vec2 a, Vec2 b, float widthA, float widthB, Color colorA, Color colorB,
                 Texture* texture = nullptr);
    // Arbitrary triangles; indices refer to `vertices`.
    void AddTriangles(Texture* texture, const std::vector<DrawVertex>& vertices,
                      const std::vector<int>& indices, BlendMode blend = BlendMode::Alpha);

    // Shapes added while a clip is set are cut to it (nested clips intersect).
    void PushClip(const Rect& screenRect);
    void PopClip();
    const std::optional<Rect>& currentClip() const { return clip_; }

    void Clear();
    bool Empty() const { return indices_.empty(); }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  private:
    DrawBatch& BatchFor(Texture* texture, BlendMode blend);
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<std::optional<Rect>> clipStack_;
    std::optional<Rect> clip_;
};

}  // namespace eng
