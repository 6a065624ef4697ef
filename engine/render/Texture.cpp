/*
 * Holds a picture in memory and copies it to an SDL texture when drawing first asks for it. A lazy
 * texture knows only its size until BackendTexture runs its painter. Update raises revision_, and
 * a difference from backendRevision_ triggers the next upload. The renderer generation tells
 * whether the SDL handle still belongs to the live renderer, which decides if it may be used or
 * destroyed.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/detail/Backend.h"

namespace eng {

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::Lazy(int width, int height, Painter painter, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(painter), std::move(name));
}

namespace {
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

// Expects 4 bytes per pixel, so 2x3 needs 24. Negative sizes count as 0, and the cast comes first
// so the product is not computed in int.
bool PixelsMatch(const Image& image) {
    return image.pixels.size() ==
           static_cast<size_t>(std::max(0, image.width)) * std::max(0, image.height) * 4;
}
}  // namespace

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(NextTextureId()) {
    if (!PixelsMatch(image_)) {
        Log::Error(
            fmt::format("Texture '{}': pixel buffer does not match {}x{}; using an empty "
                        "picture",
                        name_, image_.width, image_.height));
        image_ = Image();
    }
}

Texture::Texture(int width, int height, Painter painter, std::string name)
    : painter_(std::move(painter)), name_(std::move(name)), id_(NextTextureId()) {
    // Only the size is stored, without pixels, so sprites can be laid out before anything is
    // painted.
    image_.width = std::max(0, width);
    image_.height = std::max(0, height);
    if (!painter_ || image_.Empty()) {
        painter_ = nullptr;
        image_ = Image();
    }
}

void Texture::Paint() const {
    // The painter is taken out before it is called, so it runs at most once and whatever it
    // captured is released when this returns.
    Painter painter = std::move(painter_);
    painter_ = nullptr;
    Image painted = painter();
    if (painted.width != image_.width || painted.height != image_.height || !PixelsMatch(painted)) {
        // Sprites and layout already use the promised size: keep it, transparent.
        Log::Error(fmt::format("Texture '{}': painted {}x{} where {}x{} was promised", name_,
                               painted.width, painted.height, image_.width, image_.height));
        painted = Image(image_.width, image_.height);
    }
    image_ = std::move(painted);
}

Texture::~Texture() {
    ReleaseBackend();
}

void Texture::Update(Image image) {
    // A painter still waiting would overwrite the new pixels at the next draw.
    painter_ = nullptr;
    image_ = std::move(image);
    ++revision_;
}

void Texture::ReleaseBackend() {
    // A renderer destroys its textures itself; only free ours while it is still the live one.
    if (backend_ && backendGeneration_ == detail::RendererGeneration() &&
        detail::ActiveSdlRenderer()) {
        SDL_DestroyTexture(backend_);
    }
    backend_ = nullptr;
    backendRevision_ = 0;
}

SDL_Texture* Texture::BackendTexture() {
    SDL_Renderer* renderer = detail::ActiveSdlRenderer();
    if (!renderer || image_.Empty()) return nullptr;
    // Comes after the renderer check, so nothing is painted while there is nowhere to draw.
    if (painter_) Paint();
    if (backendGeneration_ != detail::RendererGeneration()) {
        backend_ = nullptr;  // belonged to a renderer that no longer exists
        backendGeneration_ = detail::RendererGeneration();
        backendRevision_ = 0;
    }
    if (backendRevision_ == revision_) return backend_;  // also remembers a failed upload
    // An SDL texture cannot change size, so a new size needs a new one; otherwise the old one is
    // refilled.
    if (backend_ && (backendWidth_ != image_.width || backendHeight_ != image_.height)) {
        SDL_DestroyTexture(backend_);
        backend_ = nullptr;
    }
    if (!backend_) {
        backend_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image_.width, image_.height);
        if (!backend_) {
            Log::Error(fmt::format("Texture '{}': cannot create a {}x{} texture: {}", name_,
                                   image_.width, image_.height, SDL_GetError()));
            backendRevision_ = revision_;  // do not retry every frame
            return nullptr;
        }
        SDL_SetTextureBlendMode(backend_, SDL_BLENDMODE_BLEND);
        backendWidth_ = image_.width;
        backendHeight_ = image_.height;
    }
    // The last argument is the bytes per row; rows are packed without padding.
    SDL_UpdateTexture(backend_, nullptr, image_.pixels.data(), image_.width * 4);
    backendRevision_ = revision_;
    return backend_;
}

}  // namespace eng
