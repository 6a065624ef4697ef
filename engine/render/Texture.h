#pragma once
// A picture the renderer can draw. The pixels stay in memory once made, so a window or offscreen
// renderer makes its own texture from them the first time it draws this one. A texture can also be
// given its size and a painter instead of pixels: the painter runs the first time the pixels are
// needed (drawn, or image() asked), so pictures nobody shows (every one of a headless run) are
// never painted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Texture;

namespace eng {

class Texture {
  public:
    using Painter = std::function<Image()>;

    static std::shared_ptr<Texture> FromImage(Image image, std::string name = {});
    // Pixels painted on first need; the painter must make a `width` x `height` picture.
    static std::shared_ptr<Texture> Lazy(int width, int height, Painter painter,
                                         std::string name = {});

    explicit Texture(Image image, std::string name = {});
    Texture(int width, int height, Painter painter, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // The pixels (painted now if they were not yet).
    const Image& image() const {
        if (painter_) Paint();
        return image_;
    }
    bool painted() const { return !painter_; }
    const std::string& name() const { return name_; }
    // Replaces the pixels; a renderer uploads them again before the next draw.
    void Update(Image image);
    // Unique among all textures ever made, and a count of pixel changes: together they name
    // these exact pixels (the software renderer keys its resized copies on them).
    uint64_t id() const { return id_; }
    uint64_t revision() const { return revision_; }

    // Render backend only: the texture for the live SDL renderer, uploaded when stale. Null
    // when there is no renderer or the upload failed.
    SDL_Texture* BackendTexture();

  private:
    void ReleaseBackend();
    void Paint() const;
    mutable Image image_;
    mutable Painter painter_;
    std::string name_;
    uint64_t id_;
    uint64_t revision_ = 1;
    SDL_Texture* backend_ = nullptr;
    uint64_t backendRevision_ = 0;
    uint64_t backendGeneration_ = 0;
    int backendWidth_ = 0, backendHeight_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
