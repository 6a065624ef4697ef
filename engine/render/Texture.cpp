#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/detail/Backend.h"

namespace eng {

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

namespace {
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(NextTextureId()) {
    if (image_.pixels.size() !=
        static_cast<size_t>(std::max(0, image_.width)) * std::max(0, image_.height) * 4) {
        Log::Error(
            fmt::format("Texture '{}': pixel buffer does not match {}x{}; using an empty "
                        "picture",
                        name_, image_.width, image_.height));
        image_ = Image();
    }
}

Texture::~Texture() {
    ReleaseBackend();
}

void Texture::Update(Image image) {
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
    if (backendGeneration_ != detail::RendererGeneration()) {
        backend_ = nullptr;  // belonged to a renderer that no longer exists
        backendGeneration_ = detail::RendererGeneration();
        backendRevision_ = 0;
    }
    if (backendRevision_ == revision_) return backend_;  // also remembers a failed upload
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
    SDL_UpdateTexture(backend_, nullptr, image_.pixels.data(), image_.width * 4);
    backendRevision_ = revision_;
    return backend_;
}

}  // namespace eng
