#include "engine/render/detail/SoftwareDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng::detail {
namespace {

// A copy not drawn again in the frames after it was made was wasted; a picture wasting this
// many is scaled on the fly for a while.
constexpr int64_t kJudgeFrames = 10;
constexpr int kWastedLimit = 6;
constexpr int64_t kSizingFrames = 180;
// While scaled, a whole picture (a particle, an icon) is still copied, at sizes rounded up to a
// ladder of steps this far apart: whole pixels up to kLadderStart.
constexpr float kLadderStep = 1.03f;
constexpr float kLadderStart = 16;
// New copies per frame: per picture, and pixels in all.
constexpr int kNewPerPicture = 4;
constexpr int64_t kNewPixels = 256 * 1024;
// Copies unused this long are freed; all of them together stay under this many pixels.
constexpr int64_t kUnusedFrames = 120;
constexpr int64_t kForgetFrames = 1800;
constexpr int64_t kPixelBudget = 6 * 1024 * 1024;
constexpr int kMaxCopySide = 4096;
// A picture this big (its part or its size on screen, in pixels) costs a millisecond or so to
// copy: while its size changes every frame it is drawn roughly instead.
constexpr int64_t kBigCopy = 128 * 128;
// Turned pictures are copied at angles this many degrees apart (a 200-pixel streak's end moves
// under a pixel and a half between steps); each copy is kept like any other.
constexpr float kTurnStep = 0.5f;
constexpr uint8_t kTurned = 16;  // orientation bit of a turned copy

DrawVertex FromSdl(const SDL_Vertex& v) {
    return {v.position.x, v.position.y, v.color.r,     v.color.g,
            v.color.b,    v.color.a,    v.tex_coord.x, v.tex_coord.y};
}

uint8_t Pack(const Orientation& o, bool padded) {
    return static_cast<uint8_t>((o.transpose ? 1 : 0) | (o.flipAlongWidth ? 2 : 0) |
                                (o.flipAlongHeight ? 4 : 0) | (padded ? 8 : 0));
}

// The smallest ladder size not below `size`.
int LadderSize(float size) {
    if (size <= kLadderStart) return std::max(1, static_cast<int>(std::ceil(size - 0.01f)));
    float steps = std::ceil(std::log(size / kLadderStart) / std::log(kLadderStep) - 1e-3f);
    return static_cast<int>(std::ceil(kLadderStart * std::pow(kLadderStep, steps) - 1e-3f));
}

// Edges rounded on their own, so neighbouring rectangles (tiles, nine-slice pieces) meet
// without gaps or overlaps.
PixelRect Snap(const QuadShape& s) {
    int x0 = static_cast<int>(std::lround(s.left)), x1 = static_cast<int>(std::lround(s.right));
    int y0 = static_cast<int>(std::lround(s.top)), y1 = static_cast<int>(std::lround(s.bottom));
    return {x0, y0, x1 - x0, y1 - y0};
}

// AddQuad's pattern at `q` (with `remaining` indices from it): (a, b, c) then (a, c, d).
bool IsQuad(const int* q, int remaining) {
    return remaining >= 6 && q[0] == q[3] && q[2] == q[4] && q[0] != q[1] && q[1] != q[2] &&
           q[5] != q[0] && q[5] != q[1] && q[5] != q[2];
}

// The quad's corners a, b, c, d; false when an index is out of range.
bool Corners(const int* q, const SDL_Vertex* vertices, int vertexCount, DrawVertex* corners) {
    const int ids[4] = {q[0], q[1], q[2], q[5]};
    for (int k = 0; k < 4; ++k) {
        if (ids[k] < 0 || ids[k] >= vertexCount) return false;
        corners[k] = FromSdl(vertices[ids[k]]);
    }
    return true;
}

bool Opaque(const Image& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) return false;
    }
    return !image.Empty();
}

}  // namespace

size_t SoftwareDrawer::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.revision;
    for (int v :
         {k.sx, k.sy, k.sw, k.sh, k.width, k.height, static_cast<int>(k.orientation), k.turn}) {
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

bool SoftwareDrawer::BeginFrame(SDL_Renderer* renderer, SDL_Surface* surface, bool again) {
    target_.reset();
    if (!renderer || !surface || SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
    bool bgr;
    switch (surface->format->format) {
        case SDL_PIXELFORMAT_ABGR8888:  // bytes R, G, B, A
        case SDL_PIXELFORMAT_XBGR8888:
            bgr = false;
            break;
        case SDL_PIXELFORMAT_ARGB8888:  // bytes B, G, R, A
        case SDL_PIXELFORMAT_XRGB8888:
            bgr = true;
            break;
        default:
            return false;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    renderer_ = renderer;
    surface_ = surface;
    target_.emplace(static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                    bgr);
    // Whatever SDL still has queued from earlier must land first.
    sdlPending_ = true;
    ++frame_;
    if (!again) ++shown_;
    newPixels_ = 0;
    rough_.clear();
    areas_.assign(1, PixelRect{0, 0, surface->w, surface->h});
    clip_ = areas_.front();
    CutAreas();

    // Copies made a while ago and not drawn since were for a size that did not last.
    std::erase_if(newborn_, [this](const Key& key) {
        auto it = copies_.find(key);
        if (it == copies_.end()) return true;
        Copy& copy = it->second;
        if (copy.created > frame_ - kJudgeFrames) return false;
        // Wasted: never drawn again while the picture was drawn at other sizes since. (A copy
        // only drawn once may also be one of a still picture that nothing has drawn over.)
        auto made = churn_.find(key.texture);
        if (copy.lastUsed == copy.created && made != churn_.end() &&
            made->second.madeFrame > copy.created) {
            Churn& churn = made->second;
            // A picture that comes back to sizes it had (a pulse, a wobble, a tween played
            // again) keeps its copies: before long every frame finds its copy made.
            if (Revisits(churn)) return true;
            // Only exact copies made while exact sizing holds count towards leaving it.
            if (copy.madeFor == Sizing::Exact && SizingOf(key.texture) == Sizing::Exact) {
                if (frame_ - churn.lastWaste > kUnusedFrames) churn.wasted = 0;
                churn.lastWaste = frame_;
                if (++churn.wasted >= kWastedLimit) {
                    churn.wasted = 0;
                    churn.sizing = Sizing::Scaled;
                    churn.until = frame_ + kSizingFrames;
                }
            }
            // Remembered a while: a picture asking for it again is coming back to its sizes.
            forgotten_[Forgotten(key, copy.madeFor)] = frame_;
            pixels_ -= static_cast<int64_t>(copy.pixels.width) * copy.pixels.height;
            copies_.erase(it);
        }
        return true;
    });
    if (frame_ % 30 == 0) {
        Trim();
        std::erase_if(forgotten_,
                      [this](const auto& entry) { return entry.second < frame_ - kUnusedFrames; });
    }
    return true;
}

void SoftwareDrawer::EndFrame() {
    if (surface_ && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    target_.reset();
    surface_ = nullptr;
    renderer_ = nullptr;
}

void SoftwareDrawer::Sync() {
    if (sdlPending_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void SoftwareDrawer::Fill(const SDL_Rect& rect, Color8 color) {
    if (!target_) return;
    Sync();
    for (const PixelRect& area : areas_) {
        target_->SetClip(area);
        target_->Fill({rect.x, rect.y, rect.w, rect.h}, color, BlendMode::Alpha);
    }
}

void SoftwareDrawer::SetAreas(const std::vector<PixelRect>& areas) {
    if (!target_) return;
    areas_.assign(areas.begin(), areas.end());
    CutAreas();
}

void SoftwareDrawer::SetClip(const SDL_Rect& clip) {
    if (!target_) return;
    clip_ = {clip.x, clip.y, clip.w, clip.h};
    CutAreas();
}

void SoftwareDrawer::CutAreas() {
    areaClips_.clear();
    for (const PixelRect& a : areas_) {
        const int x0 = std::max(a.x, clip_.x), y0 = std::max(a.y, clip_.y);
        const int x1 = std::min(a.x + a.w, clip_.x + clip_.w);
        const int y1 = std::min(a.y + a.h, clip_.y + clip_.h);
        if (x1 > x0 && y1 > y0) areaClips_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

uint64_t SoftwareDrawer::SizingSalt(const Texture& texture) const {
    return SizingOf(texture.id()) == Sizing::Exact ? 0 : 1;
}

bool SoftwareDrawer::Churn::Asks::Holds(PixelRect part, int width, int height) const {
    for (int i = 0; i < count; ++i) {
        const Size& s = sizes[i];
        if (s.width == width && s.height == height && s.part == part) return true;
    }
    return false;
}

const SoftwareDrawer::Copy* SoftwareDrawer::Use(const Key& key, Copy& copy) {
    const PixelRect part{key.sx, key.sy, key.sw, key.sh};
    const bool big = key.turn == 0 && Big(part, key.width, key.height);
    // Drawn again after a pause, well after it was made: the picture came back to this size.
    // (Copies to scale from serve many sizes, so they tell nothing. A big picture must have
    // been drawn at another size since, not only left undrawn while nothing over it changed,
    // and lately: one shown again long after is not wobbling.)
    if (copy.madeFor == Sizing::Exact && copy.lastUsed < frame_ - 1 &&
        copy.created < frame_ - kJudgeFrames) {
        if (auto churn = churn_.find(key.texture); churn != churn_.end()) {
            const Churn::Asks& last =
                churn->second.ask.frame == shown_ ? churn->second.asked : churn->second.ask;
            if (!big || (!last.Holds(part, key.width, key.height) &&
                         copy.lastUsed >= frame_ - kUnusedFrames)) {
                churn->second.lastRevisit = frame_;
            }
        }
    }
    if (big && copy.madeFor == Sizing::Exact) {
        if (auto churn = churn_.find(key.texture); churn != churn_.end()) {
            Ask(churn->second, part, key.width, key.height);
        }
    }
    copy.lastUsed = frame_;
    return &copy;
}

bool SoftwareDrawer::Big(PixelRect part, int width, int height) {
    return std::max(static_cast<int64_t>(part.w) * part.h, static_cast<int64_t>(width) * height) >=
           kBigCopy;
}

void SoftwareDrawer::Ask(Churn& churn, PixelRect part, int width, int height) {
    // The same frame drawn again asks as the frame did: it compares with the frame before.
    Churn::Asks& now = churn.ask;
    if (now.frame != shown_) {
        churn.asked = now;
        now.frame = shown_;
        now.count = 0;
        now.many = false;
    }
    if (now.Holds(part, width, height)) return;
    if (now.count == Churn::Asks::kMost) {
        now.many = true;
        return;
    }
    now.sizes[now.count++] = {part, width, height};
}

bool SoftwareDrawer::Moving(Churn& churn, PixelRect part, int width, int height) {
    if (!Big(part, width, height) || Revisits(churn)) return false;
    Ask(churn, part, width, height);
    // Drawn at many sizes in one frame: the churn rule judges it instead.
    const Churn::Asks& before = churn.asked;
    return !before.many && !before.Holds(part, width, height);
}

size_t SoftwareDrawer::Forgotten(const Key& key, Sizing madeFor) {
    return KeyHash{}(key) ^ (madeFor == Sizing::Exact ? 0 : 0x5bd1e995u);
}

SoftwareDrawer::Churn& SoftwareDrawer::Making(const Key& key, Sizing madeFor) {
    Churn& churn = churn_[key.texture];
    if (churn.madeFrame != frame_) {
        churn.madeFrame = frame_;
        churn.madeThisFrame = 0;
    }
    if (!forgotten_.empty()) {
        auto it = forgotten_.find(Forgotten(key, madeFor));
        if (it != forgotten_.end() && it->second >= frame_ - kUnusedFrames) {
            churn.lastRevisit = frame_;
        }
    }
    return churn;
}

bool SoftwareDrawer::Revisits(const Churn& churn) const {
    return frame_ - churn.lastRevisit <= kUnusedFrames;
}

SoftwareDrawer::Sizing SoftwareDrawer::SizingOf(uint64_t texture) const {
    auto it = churn_.find(texture);
    if (it == churn_.end() || it->second.until <= frame_) return Sizing::Exact;
    return it->second.sizing;
}

void SoftwareDrawer::Trim() {
    std::erase_if(copies_, [this](const auto& entry) {
        const Copy& copy = entry.second;
        if (copy.lastUsed >= frame_ - kUnusedFrames) return false;
        // Frames draw only what changed, so a still picture's copy goes unused for long; it
        // is kept unless the picture has been drawn at other sizes since, or for very long.
        auto churn = churn_.find(entry.first.texture);
        const bool superseded = churn != churn_.end() && churn->second.madeFrame > copy.lastUsed &&
                                !Revisits(churn->second);
        if (!superseded && copy.lastUsed >= frame_ - kForgetFrames) return false;
        pixels_ -= static_cast<int64_t>(copy.pixels.width) * copy.pixels.height;
        return true;
    });
    if (pixels_ > kPixelBudget) {
        // Least recently drawn first, down to three quarters of the budget.
        std::vector<std::pair<int64_t, Key>> order;
        order.reserve(copies_.size());
        for (auto& [key, copy] : copies_) order.emplace_back(copy.lastUsed, key);
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [used, key] : order) {
            if (pixels_ <= kPixelBudget * 3 / 4) break;
            auto it = copies_.find(key);
            pixels_ -= static_cast<int64_t>(it->second.pixels.width) * it->second.pixels.height;
            copies_.erase(it);
        }
    }
    std::erase_if(churn_, [this](const auto& entry) {
        const Churn& c = entry.second;
        // (A picture moving now keeps its record: the next frame compares with it.)
        return c.until < frame_ && frame_ - c.lastWaste > kUnusedFrames && c.madeFrame < frame_ &&
               !Revisits(c) && c.ask.frame < shown_ - 1;
    });
}

void SoftwareDrawer::Clear() {
    copies_.clear();
    forgotten_.clear();
    churn_.clear();
    newborn_.clear();
    pixels_ = 0;
}

const SoftwareDrawer::Copy* SoftwareDrawer::CopyFor(const Texture& texture, PixelRect part,
                                                    Orientation orientation, int width, int height,
                                                    bool padded, Sizing madeFor, bool optional) {
    if (width <= 0 || height <= 0 || width > kMaxCopySide || height > kMaxCopySide) {
        return nullptr;
    }
    Key key{texture.id(), texture.revision(),       part.x, part.y, part.w, part.h, width,
            height,       Pack(orientation, padded)};
    if (auto it = copies_.find(key); it != copies_.end()) return Use(key, it->second);
    Churn& churn = Making(key, madeFor);
    const int64_t area = static_cast<int64_t>(width) * height;
    if (optional && Moving(churn, part, width, height)) moving_ = true;
    if (optional &&
        (churn.madeThisFrame >= kNewPerPicture || newPixels_ + area > kNewPixels || moving_)) {
        refused_ = true;  // drawn roughly this frame
        return nullptr;
    }
    Copy copy;
    copy.pixels = Resample(texture.image(), part, orientation, width, height, target_->bgr());
    if (copy.pixels.Empty()) return nullptr;
    if (padded) copy.pixels = PixelTarget::Padded(copy.pixels);
    copy.opaque = Opaque(copy.pixels);
    if (!copy.opaque) copy.spans = PixelTarget::Spans(copy.pixels);
    copy.madeFor = madeFor;
    copy.created = copy.lastUsed = frame_;
    ++churn.madeThisFrame;
    newPixels_ += area;
    pixels_ += static_cast<int64_t>(copy.pixels.width) * copy.pixels.height;
    newborn_.push_back(key);
    return &copies_.emplace(key, std::move(copy)).first->second;
}

const SoftwareDrawer::Copy* SoftwareDrawer::TurnedFor(const Texture& texture, PixelRect part,
                                                      Orientation orientation, int width,
                                                      int height, int turn) {
    Key key{texture.id(),
            texture.revision(),
            part.x,
            part.y,
            part.w,
            part.h,
            width,
            height,
            static_cast<uint8_t>(Pack(orientation, true) | kTurned),
            turn};
    if (auto it = copies_.find(key); it != copies_.end()) return Use(key, it->second);
    const float rad = turn * kTurnStep * kDeg2Rad;
    const float c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const int bw = static_cast<int>(std::ceil(width * c + height * sn)) + 2;
    const int bh = static_cast<int>(std::ceil(width * sn + height * c)) + 2;
    Churn& churn = Making(key, Sizing::Exact);
    const int64_t area = static_cast<int64_t>(bw) * bh;
    if (bw > kMaxCopySide || bh > kMaxCopySide) return nullptr;
    if (churn.madeThisFrame >= kNewPerPicture || newPixels_ + area > kNewPixels) {
        refused_ = true;
        return nullptr;
    }
    const Copy* upright =
        CopyFor(texture, part, orientation, width, height, true, Sizing::Exact, true);
    if (!upright) return nullptr;
    Copy copy;
    copy.pixels = Image(bw, bh);
    PixelTarget box(copy.pixels);  // keeps the copy's byte order: an untinted draw moves bytes
    box.BlitTransformed(upright->pixels, {bw * 0.5f, bh * 0.5f}, static_cast<float>(width),
                        static_cast<float>(height), turn * kTurnStep, Color8{}, BlendMode::Alpha);
    copy.spans = PixelTarget::Spans(copy.pixels);
    copy.madeFor = Sizing::Exact;
    copy.created = copy.lastUsed = frame_;
    ++churn.madeThisFrame;
    newPixels_ += area;
    pixels_ += area;
    newborn_.push_back(key);
    return &copies_.emplace(key, std::move(copy)).first->second;
}

const SoftwareDrawer::Copy* SoftwareDrawer::ReducedFor(const Texture& texture, PixelRect part,
                                                       Orientation orientation, float width,
                                                       float height, bool padded) {
    int w = orientation.transpose ? part.h : part.w, h = orientation.transpose ? part.w : part.h;
    // Bilinear sampling stays smooth down to half size; halve until the next halving would go
    // below what is drawn.
    while (w >= 2 * width && h >= 2 * height && w > 1 && h > 1) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
    }
    return CopyFor(texture, part, orientation, w, h, padded, Sizing::Scaled, false);
}

bool SoftwareDrawer::DrawQuad(Texture* texture, BlendMode blend, const QuadShape& s) {
    const Color8& c = s.color;
    if (!texture) {
        if (!s.axisAligned) return false;
        if (c.a > 0) {
            const PixelRect r = Snap(s);
            Paint([&] { target_->Fill(r, c, blend); });
        }
        return true;
    }
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    PixelRect part;
    part.x = static_cast<int>(std::lround(s.u0 * tw));
    part.y = static_cast<int>(std::lround(s.v0 * th));
    part.w = static_cast<int>(std::lround(s.u1 * tw)) - part.x;
    part.h = static_cast<int>(std::lround(s.v1 * th)) - part.y;
    // A band thinner than a pixel (the middle of a nine-slice picture whose borders meet)
    // stretches the one row or column it lies on, as a GPU's sampling would.
    if (part.w <= 0) {
        part.x = std::clamp(static_cast<int>(std::floor(s.u0 * tw)), 0, texture->width() - 1);
        part.w = 1;
    }
    if (part.h <= 0) {
        part.y = std::clamp(static_cast<int>(std::floor(s.v0 * th)), 0, texture->height() - 1);
        part.h = 1;
    }
    if (c.a == 0) return true;
    const Orientation o{s.transpose, s.flipAlongWidth, s.flipAlongHeight};
    const bool exact = SizingOf(texture->id()) == Sizing::Exact;

    if (s.axisAligned) {
        PixelRect dst = Snap(s);
        if (dst.w <= 0 || dst.h <= 0) return true;
        const bool upright = !o.transpose && !o.flipAlongWidth && !o.flipAlongHeight;
        const bool whole =
            part.x == 0 && part.y == 0 && part.w == texture->width() && part.h == texture->height();
        // A whole picture a pixel off its own size (text, rasterised at its size on screen,
        // after rounding) is drawn at its own size rather than blurred.
        if (upright && whole && std::abs(dst.w - part.w) <= 1 && std::abs(dst.h - part.h) <= 1) {
            dst.w = part.w;
            dst.h = part.h;
        }
        if (exact) {
            if (const Copy* copy =
                    CopyFor(*texture, part, o, dst.w, dst.h, false, Sizing::Exact, true)) {
                Paint([&] {
                    target_->Blit(copy->pixels, copy->opaque, dst.x, dst.y, c, blend, &copy->spans);
                });
                return true;
            }
        }
        if (whole && !moving_) {
            // On the ladder, centred where it belongs: a rung is shared by many sizes.
            const float longer = std::max(s.width, s.height);
            const float k = longer > 0 ? LadderSize(longer) / longer : 1;
            const int w = std::max(1, static_cast<int>(std::ceil(s.width * k - 0.01f)));
            const int h = std::max(1, static_cast<int>(std::ceil(s.height * k - 0.01f)));
            if (const Copy* copy = CopyFor(*texture, part, o, w, h, false, Sizing::Scaled, true)) {
                const int x = static_cast<int>(std::lround(s.center.x - w * 0.5f));
                const int y = static_cast<int>(std::lround(s.center.y - h * 0.5f));
                Paint([&] {
                    target_->Blit(copy->pixels, copy->opaque, x, y, c, blend, &copy->spans);
                });
                return true;
            }
        }
        const Copy* reduced = ReducedFor(*texture, part, o, static_cast<float>(dst.w),
                                         static_cast<float>(dst.h), false);
        if (!reduced) return false;
        Paint([&] { target_->BlitScaled(reduced->pixels, dst, c, blend); });
        return true;
    }
    if (exact) {
        int w = std::max(1, static_cast<int>(std::lround(s.width)));
        int h = std::max(1, static_cast<int>(std::lround(s.height)));
        const int turn = static_cast<int>(std::lround(s.angle / kTurnStep));
        if (const Copy* turned = TurnedFor(*texture, part, o, w, h, turn)) {
            const int x = static_cast<int>(std::lround(s.center.x - turned->pixels.width * 0.5f));
            const int y = static_cast<int>(std::lround(s.center.y - turned->pixels.height * 0.5f));
            Paint([&] { target_->Blit(turned->pixels, false, x, y, c, blend, &turned->spans); });
            return true;
        }
        if (const Copy* copy = CopyFor(*texture, part, o, w, h, true, Sizing::Exact, true)) {
            Paint([&] {
                target_->BlitTransformed(copy->pixels, s.center, static_cast<float>(w),
                                         static_cast<float>(h), s.angle, c, blend);
            });
            return true;
        }
    }
    const Copy* reduced = ReducedFor(*texture, part, o, s.width, s.height, true);
    if (!reduced) return false;
    Paint([&] {
        target_->BlitTransformed(reduced->pixels, s.center, s.width, s.height, s.angle, c, blend);
    });
    return true;
}

void SoftwareDrawer::Draw(Texture* texture, BlendMode blend, const SDL_Vertex* vertices,
                          int vertexCount, const int* indices, int indexCount) {
    if (!target_ || areaClips_.empty()) return;
    int pending = -1;  // first index of triangles waiting to go through geometry
    auto flush = [&](int end) {
        if (pending >= 0 && end > pending) {
            SDL_Texture* backend = texture ? texture->BackendTexture() : nullptr;
            if (!texture || backend) {
                SDL_BlendMode mode =
                    blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
                if (backend) {
                    SDL_SetTextureBlendMode(backend, mode);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, mode);
                }
                for (const SDL_Rect& clip : areaClips_) {
                    SDL_RenderSetClipRect(renderer_, &clip);
                    SDL_RenderGeometry(renderer_, backend, vertices, vertexCount, indices + pending,
                                       end - pending);
                }
                sdlPending_ = true;
            }
        }
        pending = -1;
    };
    // Whether the box around these corners reaches anything drawn this frame.
    auto visible = [&](const int* ids, int count) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (int k = 0; k < count; ++k) {
            if (ids[k] < 0 || ids[k] >= vertexCount) return true;  // SDL judges it
            const SDL_FPoint& p = vertices[ids[k]].position;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (!(x0 <= x1 && y0 <= y1)) return true;
        for (const SDL_Rect& a : areaClips_) {
            if (x1 + 1 > a.x && x0 - 1 < a.x + a.w && y1 + 1 > a.y && y0 - 1 < a.y + a.h) {
                return true;
            }
        }
        return false;
    };
    int i = 0;
    for (; i + 3 <= indexCount; i += 3) {
        const int* q = indices + i;
        if (IsQuad(q, indexCount - i)) {
            const int ids[4] = {q[0], q[1], q[2], q[5]};
            if (!visible(ids, 4)) {
                flush(i);
                i += 3;
                continue;
            }
            DrawVertex corners[4];
            auto shape = Corners(q, vertices, vertexCount, corners)
                             ? RecogniseQuad({&corners[0], &corners[1], &corners[2], &corners[3]},
                                             texture != nullptr)
                             : std::nullopt;
            if (shape) {
                flush(i);
                Sync();
                refused_ = moving_ = false;
                if (DrawQuad(texture, blend, *shape)) {
                    if (refused_) NoteRough(corners);
                    i += 3;  // the loop steps over the other three
                    continue;
                }
                pending = i;  // this quad goes through geometry after all
                continue;
            }
        } else if (!visible(q, 3)) {
            flush(i);
            continue;
        }
        if (pending < 0) pending = i;
    }
    flush(i);
}

bool SoftwareDrawer::DrawCover(Texture* texture, BlendMode blend, const SDL_Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount,
                               const KeptPixels& below) {
    if (!target_ || texture || !IsQuad(indices, indexCount) || below.width() != surface_->w ||
        below.height() != surface_->h) {
        return false;
    }
    DrawVertex corners[4];
    if (!Corners(indices, vertices, vertexCount, corners)) return false;
    auto shape = RecogniseQuad({&corners[0], &corners[1], &corners[2], &corners[3]}, false);
    if (!shape || !shape->axisAligned) return false;
    // Only where the rectangle holds every area whole, so no pixel of them is left unrestored.
    const PixelRect r = Snap(*shape);
    for (const PixelRect& a : areas_) {
        const int x0 = std::max(a.x, clip_.x), y0 = std::max(a.y, clip_.y);
        const int x1 = std::min(a.x + a.w, clip_.x + clip_.w);
        const int y1 = std::min(a.y + a.h, clip_.y + clip_.h);
        if (x0 != a.x || y0 != a.y || x1 != a.x + a.w || y1 != a.y + a.h || r.x > a.x ||
            r.y > a.y || r.x + r.w < a.x + a.w || r.y + r.h < a.y + a.h) {
            return false;
        }
    }
    Sync();
    Paint([&] { target_->FillOver(r, shape->color, blend, below.data(), below.width() * 4); });
    return true;
}

void SoftwareDrawer::NoteRough(const DrawVertex* corners) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, corners[k].x);
        x1 = std::max(x1, corners[k].x);
        y0 = std::min(y0, corners[k].y);
        y1 = std::max(y1, corners[k].y);
    }
    const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    rough_.push_back(
        {l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t});
}

}  // namespace eng::detail
