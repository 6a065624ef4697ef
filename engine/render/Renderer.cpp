#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/LateLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/Damage.h"
#include "engine/render/detail/GpuProbe.h"
#include "engine/render/detail/SoftwareDrawer.h"
#include "engine/render/detail/StillLayers.h"
#include "engine/render/detail/UnderLayers.h"

namespace eng {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

struct Pass {
    int id;
    int order;
    std::function<void()> prepare;
    std::function<void(DrawList&)> draw;
};

struct State {
    RenderSettings settings;
    RenderMode mode = RenderMode::Headless;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    // SDL's software renderer (offscreen, or on the window's surface): frames go through
    // `drawer`, and only the parts `damage` finds changed are drawn.
    bool software = false;
    bool windowSurface = false;  // the window shows SDL's surface of it, drawn by `drawer`
    detail::SoftwareDrawer drawer;
    detail::Damage damage;
    detail::StillLayers still;
    detail::UnderLayers under;
    std::vector<detail::PixelRect> wholeArea, staleAreas;
    std::vector<SDL_Rect> presentRects;  // what the last software frame changed
    bool videoStarted = false;
    bool suspended = false;
    uint64_t generation = 1;
    std::vector<Pass> passes;
    std::vector<Pass> passesNow;
    int nextPassId = 0;
    DrawList list;
    // What the window shows now, to skip frames that would look the same.
    struct BatchKey {
        uint64_t texture = 0, revision = 0;
        BlendMode blend = BlendMode::Alpha;
        std::optional<Rect> clip;
        int firstIndex = 0, indexCount = 0;
        bool operator==(const BatchKey&) const = default;
    };
    std::vector<DrawVertex> shownVertices;
    std::vector<int> shownIndices;
    std::vector<BatchKey> shownBatches, batchKeys;
    int shownWidth = 0, shownHeight = 0;
    bool shownValid = false;
    bool lastChanged = false;
    std::vector<SDL_Vertex> scratch;
    RenderStats stats;
    int64_t framesDrawn = 0;
};

State& S() {
    static State state;
    return state;
}

// Renderers under a canvas are drawn by the canvas; root world-space canvases by the world pass.
bool DrawnByWorldPass(RendererComponent& r) {
    auto* canvas = dynamic_cast<CanvasRoot*>(&r);
    const Transform* start = canvas ? r.transform().parent() : &r.transform();
    for (const Transform* t = start; t; t = t->parent()) {
        if (t->gameObject().GetComponent<CanvasRoot>()) return false;
    }
    return canvas ? canvas->isWorldSpace() : true;
}

void DrawWorld(DrawList& list, RenderStats& stats) {
    Camera* camera = Camera::main();
    if (!camera) return;
    struct Item {
        RendererComponent* r;
        int layer;
        int order;
        float depth;
    };
    static std::vector<Item> items;  // kept: a steady frame allocates nothing
    items.clear();
    for (RendererComponent* r : RendererComponent::All()) {
        if (r->IsDestroyPending() || !r->isActiveAndEnabled() || !DrawnByWorldPass(*r)) {
            continue;
        }
        items.push_back(
            {r, SortingLayers::Order(r->sortingLayerName()), r->sortingOrder(), r->SortDepth()});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.r->serial() < b.r->serial();
    });
    Vec3 c = camera->transform().position();
    RenderContext context{list, {c.x, c.y}, camera->pixelsPerUnit(), Screen::size()};
    for (const Item& item : items) item.r->Draw(context);
    stats.worldRenderers = static_cast<int>(items.size());
}

// The passes as they were when a frame began (a pass may add or remove passes), copied into a
// buffer kept across frames.
const std::vector<Pass>& PassesNow() {
    State& s = S();
    s.passesNow.assign(s.passes.begin(), s.passes.end());
    return s.passesNow;
}

void RunPrepare() {
    for (const Pass& pass : PassesNow()) {
        if (pass.prepare) pass.prepare();
    }
}

void RunDraw(DrawList& list) {
    State& s = S();
    s.stats = {};
    DrawWorld(list, s.stats);
    for (const Pass& pass : PassesNow()) {
        if (pass.draw) pass.draw(list);
    }
    s.stats.batches = static_cast<int>(list.batches().size());
    s.stats.triangles = list.triangleCount();
}

bool DrawingActive() {
    State& s = S();
    if (s.mode == RenderMode::Headless || !s.renderer || s.suspended) return false;
    if (s.mode == RenderMode::Window && Window::IsMinimized()) return false;
    return true;
}

void UpdateSizes() {
    State& s = S();
    int w = 0, h = 0;
    if (s.renderer && SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0)
        Screen::SetPixelSize(w, h);
    if (s.window) {
        SDL_GetWindowSize(s.window, &w, &h);
        Screen::SetWindowSize(static_cast<float>(w), static_cast<float>(h));
    } else {
        Screen::SetWindowSize(static_cast<float>(Screen::width()),
                              static_cast<float>(Screen::height()));
    }
}

// The letterboxed game area in the target's real pixels.
struct Viewport {
    float scale;
    Vec2 offset;
    SDL_Rect Whole() const {
        return {static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
                static_cast<int>(std::lround(Screen::width() * scale)),
                static_cast<int>(std::lround(Screen::height() * scale))};
    }
    SDL_Rect Map(const Rect& r) const {
        int x0 = static_cast<int>(std::floor(offset.x + r.x * scale));
        int y0 = static_cast<int>(std::floor(offset.y + r.y * scale));
        int x1 = static_cast<int>(std::ceil(offset.x + r.xMax() * scale));
        int y1 = static_cast<int>(std::ceil(offset.y + r.yMax() * scale));
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

Viewport CurrentViewport() {
    Vec2 target{static_cast<float>(Screen::pixelWidth()),
                static_cast<float>(Screen::pixelHeight())};
    return {Screen::LetterboxScale(target), Screen::LetterboxOffset(target)};
}

// Where SDL's software renderer draws: the offscreen surface, or the window's own surface (which
// SDL replaces when the window is resized, so it is asked for every frame).
SDL_Surface* SoftwareSurface() {
    State& s = S();
    if (!s.software) return nullptr;
    return s.windowSurface ? SDL_GetWindowSurface(s.window) : s.surface;
}

uint64_t FrameKey(const SDL_Rect& area, Color8 bars, Color8 background) {
    auto pack = [](Color8 c) { return uint64_t{c.r} | c.g << 8 | c.b << 16 | uint64_t{c.a} << 24; };
    uint64_t key = pack(bars) | pack(background) << 32;
    for (int v : {area.x, area.y, area.w, area.h})
        key = (key ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return key;
}

static_assert(detail::UnderLayers::kTile == detail::Damage::kTile);

// Draws batches of the list from (batch, index) up to (batch, index): a range may start or end
// inside a batch, at a shape of it.
struct BatchRange {
    const DrawList& list;
    const Viewport& view;
    const std::vector<SDL_Vertex>& vertices;
    SDL_Rect area;
    void Draw(detail::SoftwareDrawer& drawer, detail::Damage::Cover from,
              detail::Damage::Cover to) const {
        const auto& batches = list.batches();
        const int last = std::min(to.batch, static_cast<int>(batches.size()) - 1);
        for (int b = from.batch; b <= last; ++b) {
            const DrawBatch& batch = batches[static_cast<size_t>(b)];
            const int begin =
                b == from.batch ? std::max(batch.firstIndex, from.index) : batch.firstIndex;
            const int end = b == to.batch ? std::min(batch.firstIndex + batch.indexCount, to.index)
                                          : batch.firstIndex + batch.indexCount;
            if (end <= begin) continue;
            SDL_Rect clip = batch.clip ? view.Map(*batch.clip) : area;
            if (clip.w <= 0 || clip.h <= 0) continue;
            drawer.SetClip(clip);
            drawer.Draw(batch.texture, batch.blend, vertices.data(),
                        static_cast<int>(vertices.size()), list.indices().data() + begin,
                        end - begin);
        }
    }
};

// What the still layers do not hold: the bars and the background, in the drawer's areas.
void DrawBottom(const SDL_Rect& area, SDL_Surface* surface, Color8 bars, Color8 background) {
    State& s = S();
    if (area.x > 0 || area.y > 0 || area.w < surface->w || area.h < surface->h) {
        s.drawer.Fill({0, 0, surface->w, surface->h}, bars);
    }
    s.drawer.Fill(area, background);
}

// The software renderer: rectangles straight into the pixels, the rest through SDL; only the
// parts that differ from the frame drawn before (all of it when `whole`).
bool SubmitSoftware(const DrawList& list, const Viewport& view,
                    const std::vector<SDL_Vertex>& vertices, Color8 bars, Color8 background,
                    bool whole) {
    State& s = S();
    SDL_Surface* surface = SoftwareSurface();
    s.presentRects.clear();
    // A whole frame asked for is a screenshot of the frame just drawn.
    if (!s.drawer.BeginFrame(s.renderer, surface, whole)) {
        s.damage.Invalidate();
        return false;
    }
    const SDL_Rect area = view.Whole();
    if (whole) s.damage.Invalidate();
    const uint64_t frameKey = FrameKey(area, bars, background);
    const std::vector<detail::PixelRect>* changed =
        &s.damage.Update(list, view.scale, view.offset, surface->w, surface->h, frameKey);
    s.still.Observe(s.damage.batchHashes(), frameKey, surface->w, surface->h);
    // The still layers are copied while a whole frame is drawn: now and then one is drawn whole
    // for it.
    const int take = changed->empty() ? 0 : s.still.Wanted(s.damage.whole());
    if (take > 0 && !s.damage.whole()) {
        s.wholeArea.assign(1, detail::PixelRect{0, 0, surface->w, surface->h});
        changed = &s.wholeArea;
    }
    if (changed->empty()) {
        s.drawer.EndFrame();
        return true;
    }
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const auto& batches = list.batches();
    const BatchRange range{list, view, vertices, area};
    // A screenshot is drawn from scratch, so it also checks the kept layers.
    const int from = whole ? 0 : s.still.usable();
    const detail::Damage::Cover start{from, 0};
    const detail::Damage::Cover end{static_cast<int>(batches.size()), 0};
    auto bottom = [&](const std::vector<detail::PixelRect>& areas) {
        if (from > 0) {
            for (const detail::PixelRect& r : areas) s.still.Restore(pixels, surface->pitch, r);
        } else {
            DrawBottom(area, surface, bars, background);
        }
    };
    // Something drawn under a big cover: the layers under it are kept (see UnderLayers).
    const detail::Damage::Cover cover = s.damage.cover();
    const bool under =
        !whole && take == 0 && cover.batch >= from &&
        (cover.batch > from || cover.index > batches[static_cast<size_t>(cover.batch)].firstIndex);
    if (under) {
        const std::vector<uint64_t>& hashes = s.damage.underHashes();
        const auto& stale = s.under.Stale(hashes, s.damage.changedTiles(), pixels, surface->w,
                                          surface->h, s.damage.columns());
        s.damage.AreasOf(stale, s.staleAreas);
        // Scattered: the areas of the frame are fewer, and hold every stale tile.
        if (s.staleAreas.size() > changed->size() + 24)
            s.staleAreas.assign(changed->begin(), changed->end());
        if (!s.staleAreas.empty()) {
            s.drawer.SetAreas(s.staleAreas);
            bottom(s.staleAreas);
            range.Draw(s.drawer, start, cover);
            s.drawer.Flush();
            s.under.Keep(pixels, surface->pitch, s.staleAreas, hashes);
            // Only what was drawn exactly is kept.
            for (const detail::PixelRect& r : s.drawer.roughAreas()) s.under.Forget(r);
        }
        s.drawer.SetAreas(*changed);
        s.drawer.Flush();
        // A plain cover (a dimming colour) is blended as the kept pixels are put back.
        const DrawBatch& top = batches[static_cast<size_t>(cover.batch)];
        s.drawer.SetClip(top.clip ? view.Map(*top.clip) : area);
        if (s.drawer.DrawCover(top.texture, top.blend, vertices.data(),
                               static_cast<int>(vertices.size()),
                               list.indices().data() + cover.index,
                               top.firstIndex + top.indexCount - cover.index, s.under.pixels())) {
            range.Draw(s.drawer, {cover.batch, cover.index + 6}, end);
        } else {
            for (const detail::PixelRect& r : *changed) s.under.Restore(pixels, surface->pitch, r);
            range.Draw(s.drawer, cover, end);
        }
    } else {
        s.drawer.SetAreas(*changed);
        bottom(*changed);
        if (take > 0) {
            range.Draw(s.drawer, start, {take, 0});
            s.drawer.Flush();
            // Only layers drawn exactly (not roughly, for want of a copy) are kept.
            if (s.drawer.roughAreas().empty()) s.still.Take(pixels, surface->pitch, take);
            range.Draw(s.drawer, {take, 0}, end);
        } else {
            range.Draw(s.drawer, start, end);
        }
    }
    for (const detail::PixelRect& r : *changed) s.presentRects.push_back({r.x, r.y, r.w, r.h});
    for (const detail::PixelRect& r : s.drawer.roughAreas()) s.damage.Redo(r);
    s.drawer.EndFrame();
    SDL_RenderSetClipRect(s.renderer, nullptr);
    return true;
}

// Letterboxing is done here rather than with SDL's logical size, which would also rewrite mouse
// and finger coordinates behind the input module's back.
void Submit(const DrawList& list, bool whole) {
    State& s = S();
    SDL_Renderer* r = s.renderer;
    UpdateSizes();
    const Viewport view = CurrentViewport();
    std::vector<SDL_Vertex>& vertices = s.scratch;
    vertices.resize(list.vertices().size());
    const DrawVertex* src = list.vertices().data();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = src[i];
        vertices[i] = {{view.offset.x + v.x * view.scale, view.offset.y + v.y * view.scale},
                       {v.r, v.g, v.b, v.a},
                       {v.u, v.v}};
    }
    Camera* camera = Camera::main();
    Color8 bars = Color8::From(s.settings.barColor.WithAlpha(1));
    Color8 bg =
        Color8::From((camera ? camera->backgroundColor() : s.settings.clearColor).WithAlpha(1));
    if (s.software && SubmitSoftware(list, view, vertices, bars, bg, whole)) return;

    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_Rect area = view.Whole();
    SDL_RenderFillRect(r, &area);
    const int vertexCount = static_cast<int>(vertices.size());
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount <= 0) continue;
        SDL_Texture* texture = nullptr;
        if (batch.texture) {
            texture = batch.texture->BackendTexture();
            if (!texture) continue;
        }
        SDL_BlendMode blend =
            batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(r, blend);
        }
        SDL_Rect clip = batch.clip ? view.Map(*batch.clip) : area;
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(r, &clip);
        SDL_RenderGeometry(r, texture, vertices.data(), vertexCount,
                           list.indices().data() + batch.firstIndex, batch.indexCount);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

bool CreateWindowRenderer(const RenderSettings& settings) {
    State& s = S();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("Renderer: cannot start SDL video: {}", SDL_GetError()));
        return false;
    }
    s.videoStarted = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, std::max(1, settings.windowWidth),
                                std::max(1, settings.windowHeight), flags);
    if (!s.window) {
        Log::Error(fmt::format("Renderer: cannot open a window: {}", SDL_GetError()));
        return false;
    }
    // Without a GPU, GL is a software rasteriser (Mesa's llvmpipe) that compiles its shaders at
    // the first frame and costs milliseconds per present: the engine's own software drawing on
    // the window's surface is far cheaper, and sends the screen only what changed.
    const bool noGpu = detail::NoGpuDevice();
    if (!noGpu) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        s.renderer = SDL_CreateRenderer(s.window, -1, rflags);
        if (s.renderer && detail::RendersInSoftware(s.renderer)) {
            Log::Info(
                "Renderer: the GL driver rasterises in software; drawing on the window "
                "surface instead");
            SDL_DestroyRenderer(s.renderer);
            s.renderer = nullptr;
        } else if (s.renderer) {
            return true;
        } else {
            Log::Warning(fmt::format("Renderer: no accelerated renderer ({}); using software",
                                     SDL_GetError()));
        }
    }
    s.renderer = detail::CreateWindowSurfaceRenderer(s.window);
    s.windowSurface = s.renderer != nullptr;
    if (!s.renderer) {
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.renderer) {
        Log::Error(fmt::format("Renderer: cannot create a renderer: {}", SDL_GetError()));
        return false;
    }
    return true;
}

bool CreateOffscreenRenderer(const RenderSettings& settings) {
    State& s = S();
    int w = settings.offscreenWidth > 0 ? settings.offscreenWidth : settings.logicalWidth;
    int h = settings.offscreenHeight > 0 ? settings.offscreenHeight : settings.logicalHeight;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s.surface) {
        Log::Error(
            fmt::format("Renderer: cannot create a {}x{} surface: {}", w, h, SDL_GetError()));
        return false;
    }
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    if (!s.renderer) {
        Log::Error(
            fmt::format("Renderer: cannot create the software renderer: {}", SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace

namespace detail {
SDL_Renderer* ActiveSdlRenderer() {
    return S().renderer;
}
uint64_t RendererGeneration() {
    return S().generation;
}
}  // namespace detail

bool Renderer::Init(const RenderSettings& settings) {
    Shutdown();
    State& s = S();
    s.settings = settings;
    Screen::SetLogicalSize(settings.logicalWidth, settings.logicalHeight);
    Screen::SetPixelSize(Screen::width(), Screen::height());
    Screen::SetWindowSize(static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height()));
    if (settings.mode == RenderMode::Headless) return true;

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    ++s.generation;
    bool ok = settings.mode == RenderMode::Window ? CreateWindowRenderer(settings)
                                                  : CreateOffscreenRenderer(settings);
    if (!ok) {
        Shutdown();
        s.settings = settings;
        s.settings.mode = RenderMode::Headless;
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // SDL's own software renderer on a window it made itself (no surface of ours) is drawn
    // through SDL alone.
    s.software = SDL_GetRendererInfo(s.renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                 (settings.mode == RenderMode::Offscreen || s.windowSurface);
    s.damage.SetTextureSalt([](const Texture& t) { return S().drawer.SizingSalt(t); });
    s.mode = settings.mode;
    UpdateSizes();
    return true;
}

void Renderer::Shutdown() {
    State& s = S();
    s.drawer.Clear();
    s.damage.Invalidate();
    s.under.Invalidate();
    s.software = false;
    s.windowSurface = false;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);  // frees its textures too
    s.renderer = nullptr;
    ++s.generation;
    if (s.surface) SDL_FreeSurface(s.surface);
    s.surface = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
    s.mode = RenderMode::Headless;
    s.suspended = false;
}

RenderMode Renderer::mode() {
    return S().mode;
}
const RenderSettings& Renderer::settings() {
    return S().settings;
}

void Renderer::BuildFrame(DrawList& list) {
    RunPrepare();
    list.Clear();
    RunDraw(list);
}

namespace {

// Shapes that moved less than half a real pixel look the same (a drifting decoration's slow
// bob); colours, texture coordinates and pixels must match exactly.
bool SameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b,
                  float tolerance) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawVertex& p = a[i];
        const DrawVertex& q = b[i];
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a || p.u != q.u || p.v != q.v) {
            return false;
        }
        if (std::fabs(p.x - q.x) > tolerance || std::fabs(p.y - q.y) > tolerance) return false;
    }
    return true;
}

// Whether `list` shows what the window shows already (compared with the picture last shown, so
// slow drifts add up until they show); if not, it becomes what the window shows. The buffers
// keep their capacity, so a steady frame allocates nothing.
bool SameAsShown(const DrawList& list) {
    State& s = S();
    s.batchKeys.clear();
    for (const DrawBatch& b : list.batches()) {
        s.batchKeys.push_back({b.texture ? b.texture->id() : 0,
                               b.texture ? b.texture->revision() : 0, b.blend, b.clip, b.firstIndex,
                               b.indexCount});
    }
    const auto& v = list.vertices();
    const auto& i = list.indices();
    const float halfPixel = 0.5f / std::max(1e-3f, CurrentViewport().scale);  // in logical units
    const bool same = s.shownValid && Screen::pixelWidth() == s.shownWidth &&
                      Screen::pixelHeight() == s.shownHeight && s.batchKeys == s.shownBatches &&
                      i == s.shownIndices && SameVertices(v, s.shownVertices, halfPixel);
    if (same) return true;
    s.shownVertices.assign(v.begin(), v.end());
    s.shownIndices.assign(i.begin(), i.end());
    std::swap(s.shownBatches, s.batchKeys);
    s.shownWidth = Screen::pixelWidth();
    s.shownHeight = Screen::pixelHeight();
    s.shownValid = true;
    return false;
}

}  // namespace

namespace {

// The window surface gets only the parts of it that changed.
void Present() {
    State& s = S();
    if (!s.windowSurface) {
        SDL_RenderPresent(s.renderer);
        return;
    }
    SDL_RenderFlush(s.renderer);
    if (s.presentRects.empty()) return;
    SDL_UpdateWindowSurfaceRects(s.window, s.presentRects.data(),
                                 static_cast<int>(s.presentRects.size()));
}

}  // namespace

bool Renderer::LastFrameChanged() {
    return S().lastChanged;
}

void Renderer::Invalidate() {
    S().shownValid = false;
}

bool Renderer::RenderFrame() {
    State& s = S();
    s.lastChanged = false;
    if (!DrawingActive()) {
        RunPrepare();          // layout keeps up even when nothing is drawn
        s.shownValid = false;  // whatever the window shows when it comes back is stale
        return false;
    }
    BuildFrame(s.list);
    if (s.mode == RenderMode::Window && SameAsShown(s.list)) return false;
    s.lastChanged = true;
    Submit(s.list, false);
    if (s.mode == RenderMode::Window) Present();
    // Start-up is measured to this line (scripts/startup).
    if (s.framesDrawn == 0 && s.mode == RenderMode::Window) Log::Info("First frame shown");
    ++s.framesDrawn;
    return true;
}

int Renderer::InstallFrameHook() {
    return FrameLoop::AddHook(FrameStage::Render, [] { RenderFrame(); });
}

bool Renderer::Capture(Image& out) {
    State& s = S();
    if (s.mode == RenderMode::Headless || !s.renderer) {
        Log::Error("Renderer: a screenshot needs a window or the offscreen renderer");
        return false;
    }
    BuildFrame(s.list);
    Submit(s.list, true);
    return ReadShown(out);
}

bool Renderer::ReadShown(Image& out) {
    State& s = S();
    if (s.mode == RenderMode::Headless || !s.renderer) return false;
    // The game area without the letterbox bars.
    SDL_Rect area = CurrentViewport().Whole();
    Image frame(std::max(1, area.w), std::max(1, area.h));
    area.w = frame.width;
    area.h = frame.height;
    if (SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(),
                             frame.width * 4) != 0) {
        Log::Error(fmt::format("Renderer: cannot read the frame: {}", SDL_GetError()));
        return false;
    }
    out = std::move(frame);
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Image image;
    if (!Capture(image)) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Renderer: cannot wrap the frame: {}", SDL_GetError()));
        return false;
    }
    // SDL_image is opened for the first screenshot only (native builds), so other runs never
    // load it and the image codecs behind it.
#ifdef __EMSCRIPTEN__
    auto* savePng = &IMG_SavePNG;
    std::string missing;
#else
    static LateLibrary imageLibrary(
        {"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"});
    decltype(&IMG_SavePNG) savePng = nullptr;
    imageLibrary.Find("IMG_SavePNG", savePng);
    const std::string missing = imageLibrary.error();
#endif
    bool ok = savePng && savePng(surface, path.c_str()) == 0;
    if (!ok) {
        Log::Error(fmt::format("Renderer: cannot write {}: {}", path,
                               savePng ? IMG_GetError() : missing.c_str()));
    }
    SDL_FreeSurface(surface);
    if (ok) Log::Info(fmt::format("Screenshot written to {}", path));
    return ok;
}

void Renderer::SetSuspended(bool suspended) {
    S().suspended = suspended;
}
bool Renderer::IsSuspended() {
    return S().suspended;
}

void Renderer::SetVSync(bool vsync) {
    State& s = S();
    s.settings.vsync = vsync;
    if (s.renderer && s.mode == RenderMode::Window) SDL_RenderSetVSync(s.renderer, vsync ? 1 : 0);
}

int Renderer::AddPass(int order, std::function<void()> prepare,
                      std::function<void(DrawList&)> draw) {
    State& s = S();
    int id = ++s.nextPassId;
    Pass pass{id, order, std::move(prepare), std::move(draw)};
    auto at = std::upper_bound(s.passes.begin(), s.passes.end(), order,
                               [](int o, const Pass& p) { return o < p.order; });
    s.passes.insert(at, std::move(pass));
    return id;
}

void Renderer::RemovePass(int id) {
    std::erase_if(S().passes, [id](const Pass& p) { return p.id == id; });
}

const RenderStats& Renderer::stats() {
    return S().stats;
}
int64_t Renderer::framesDrawn() {
    return S().framesDrawn;
}

void Window::WaitForEvent(double maxSeconds) {
    if (!S().window || maxSeconds <= 0) return;
    const int ms = static_cast<int>(std::min(maxSeconds, 10.0) * 1000.0);
    // A null event leaves the event queued for the input source.
    if (SDL_WaitEventTimeout(nullptr, ms) == 0) return;
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
        Renderer::Invalidate();  // exposed, resized, shown: draw again even if unchanged
    }
}

void Window::SetTextInputActive(bool active) {
    if (!S().window) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

SDL_Window* Window::sdlHandle() {
    return S().window;
}

bool Window::IsOpen() {
    return S().window != nullptr;
}

bool Window::IsMinimized() {
    SDL_Window* w = S().window;
    return w && (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::IsFullscreen() {
    SDL_Window* w = S().window;
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_Window* w = S().window) {
        SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void Window::SetTitle(const std::string& title) {
    if (SDL_Window* w = S().window) SDL_SetWindowTitle(w, title.c_str());
}

Vec2 Window::size() {
    int w = 0, h = 0;
    if (SDL_Window* win = S().window) SDL_GetWindowSize(win, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
