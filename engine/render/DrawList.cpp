/*
 * Appends shapes to shared vertex and index arrays and groups them into batches. Each Add method
 * asks BatchFor for a batch, pushes its vertices, pushes indices offset by the vertex count from
 * before, and then raises the batch's indexCount. The clip in force is copied into a batch when it
 * is opened, so changing the clip later leaves earlier shapes alone.
 */
#include "engine/render/DrawList.h"

namespace eng {

Color8 Color8::From(Color c) {
    auto byte = [](float v) {
        // Clamping keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Looks only at the last batch, because joining an earlier one would change the drawing order.
// Call it before pushing indices, as a new batch starts at the current end of indices_. The
// reference holds until another batch is added.
DrawBatch& DrawList::BatchFor(Texture* texture, BlendMode blend) {
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.texture == texture && last.blend == blend && last.clip == clip_) return last;
    }
    DrawBatch batch;
    batch.texture = texture;
    batch.blend = blend;
    batch.clip = clip_;
    batch.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(batch);
    return batches_.back();
}

void DrawList::AddQuad(Texture* texture, const std::array<Vec2, 4>& corners,
                       const std::array<Vec2, 4>& uvs, Color color, BlendMode blend) {
    Color8 c = Color8::From(color);
    // Tested after rounding, so an alpha too faint to reach 1 of 255 adds nothing.
    if (c.a == 0) return;
    DrawBatch& batch = BatchFor(texture, blend);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, c.r, c.g, c.b, c.a, uvs[i].x, uvs[i].y});
    }
    // Two triangles sharing the diagonal from corner 0 to 2. Damage::Hash recognises this index
    // pattern as one quad.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void DrawList::AddRect(const Rect& r, Color color, Texture* texture, Rect uv) {
    AddQuad(texture,
            {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}},
            {Vec2{uv.x, uv.y}, Vec2{uv.xMax(), uv.y}, Vec2{uv.xMax(), uv.yMax()},
             Vec2{uv.x, uv.yMax()}},
            color);
}

void DrawList::AddLine(Vec2 a, Vec2 b, float widthA, float widthB, Color colorA, Color colorB,
                       Texture* texture) {
    Vec2 dir = (b - a).Normalized();
    // Without a direction there is no perpendicular to widen the line along.
    if (dir == Vec2{}) return;
    Vec2 n = Vec2::Perpendicular(dir);
    Color8 ca = Color8::From(colorA), cb = Color8::From(colorB);
    // One visible end is enough, since the colour blends along the line.
    if (ca.a == 0 && cb.a == 0) return;
    DrawBatch& batch = BatchFor(texture, BlendMode::Alpha);
    int base = static_cast<int>(vertices_.size());
    // Half the width goes to each side: a width of 4 puts the edges 2 from the centre line.
    Vec2 pa = n * (widthA * 0.5f), pb = n * (widthB * 0.5f);
    Vec2 p[4] = {a + pa, b + pb, b - pb, a - pa};
    Color8 cols[4] = {ca, cb, cb, ca};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(
            {p[i].x, p[i].y, cols[i].r, cols[i].g, cols[i].b, cols[i].a, uv[i].x, uv[i].y});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void DrawList::AddTriangles(Texture* texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices, BlendMode blend) {
    if (vertices.empty() || indices.empty()) return;
    DrawBatch& batch = BatchFor(texture, blend);
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    int count = 0;
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) continue;
        indices_.push_back(base + i);
        ++count;
    }
    // Keep whole triangles only, should a bad index have been dropped.
    while (count % 3 != 0) {
        indices_.pop_back();
        --count;
    }
    batch.indexCount += count;
}

void DrawList::PushClip(const Rect& screenRect) {
    // Saves the outgoing clip even when there is none, so the matching PopClip restores exactly
    // that state.
    clipStack_.push_back(clip_);
    clip_ = clip_ ? clip_->Intersect(screenRect) : screenRect;
}

void DrawList::PopClip() {
    if (clipStack_.empty()) return;
    clip_ = clipStack_.back();
    clipStack_.pop_back();
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipStack_.clear();
    clip_.reset();
}

}  // namespace eng
