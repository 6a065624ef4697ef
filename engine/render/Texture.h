#pragma once
// A picture the renderer can draw. The pixels always stay in memory, so headless runs (which never
// create a GPU texture) still know every texture's size and content; a window or offscreen
// renderer makes its own texture from them the first time it draws this one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Texture;

namespace eng {

class Texture {
  public:
    static std::shared_ptr<Texture> FromImage(Image image, std::string name = {});

    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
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
    Image image_;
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
