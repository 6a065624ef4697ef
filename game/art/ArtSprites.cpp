/*
 * Serves the kit's pictures as engine sprites and keeps them in two maps, one for pictures by name
 * and one for their whitened copies. A lookup that misses only measures the picture, wraps a
 * deferred painter in a lazy texture and stores the sprite, so later requests get the same object.
 * Pixels come into being when a texture is asked for its image, which PaintPending does ahead of
 * time for whatever both maps hold at that moment.
 */
#include "game/art/ArtSprites.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/art/ArtKit.h"

namespace game::art {

namespace {

using SpriteCache = std::map<std::string, eng::SpritePtr, std::less<>>;

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

// Apart from the pictures' own, keyed by the picture they whiten.
SpriteCache& SilhouetteCache() {
    static SpriteCache cache;
    return cache;
}

}  // namespace

eng::SpritePtr ArtSprites::Make(const ArtImage& image) {
    const NineSlice& b = image.border;
    return eng::Sprite::Create(image.image, image.pixelsPerUnit, image.pivot,
                               {b.left, b.bottom, b.right, b.top}, image.name);
}

eng::SpritePtr ArtSprites::Make(const ArtImage& sized, eng::Texture::Painter paint) {
    const NineSlice& b = sized.border;
    const eng::Image& size = sized.image;
    auto texture = eng::Texture::Lazy(size.width, size.height, std::move(paint), sized.name);
    // Read the size before the texture is moved into Create below; afterwards the pointer must not
    // be used.
    const eng::Rect whole(0, 0, static_cast<float>(texture->width()),
                          static_cast<float>(texture->height()));
    return eng::Sprite::Create(std::move(texture), whole, sized.pixelsPerUnit, sized.pivot,
                               {b.left, b.bottom, b.right, b.top}, sized.name);
}

namespace {

eng::SpritePtr KitSprite(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const ArtImage* sized = ArtKit::Instance().Measure(name);
    // A miss is not stored, so each further request for an unknown name measures and warns again.
    if (!sized) {
        eng::Log::Warning("[ArtSprites] No picture named " + std::string(name));
        return nullptr;
    }
    // The painter runs long after this call, when the characters behind `name` may be gone, so it
    // captures its own copy of the key. That copy also leaves `key` free to be moved into the map.
    std::string key(name);
    auto sprite = ArtSprites::Make(*sized, [key] { return ArtKit::Instance().PaintPixels(key); });
    return cache.emplace(std::move(key), std::move(sprite)).first->second;
}

}  // namespace

eng::SpritePtr ArtSprites::Get(std::string_view name) {
    return KitSprite(name);
}

eng::SpritePtr ArtSprites::Ship(const HullStyle& style, ArtSide side, int tier) {
    return KitSprite(ArtKit::Instance().ShipName(style, side, tier));
}

eng::SpritePtr ArtSprites::Silhouette(const eng::SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto& cache = SilhouetteCache();
    // The name alone identifies the picture: sprites with equal names share one silhouette, built
    // from whichever came first.
    if (auto it = cache.find(sprite->name()); it != cache.end()) return it->second;
    eng::TexturePtr source = sprite->texture();
    // Creating the silhouette paints nothing. Its painter holds the source texture and asks for
    // the source's pixels only when it runs.
    auto white = eng::Texture::Lazy(
        source->width(), source->height(),
        [source] {
            eng::Image image = source->image();
            auto& px = image.pixels;
            // Steps through RGBA bytes and leaves each fourth one alone: (40, 90, 10, 128) becomes
            // (255, 255, 255, 128).
            for (size_t i = 0; i + 3 < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
            return image;
        },
        sprite->name() + "/silhouette");
    return cache
        .emplace(
            sprite->name(),
            eng::Sprite::Create(std::move(white), sprite->rect(), sprite->pixelsPerUnit(),
                                sprite->pivot(), sprite->border(), sprite->name() + "/silhouette"))
        .first->second;
}

void ArtSprites::PaintPending() {
    for (SpriteCache* cache : {&Cache(), &SilhouetteCache()}) {
        for (const auto& [name, sprite] : *cache) {
            // image() is called for its side effect of painting; the result is dropped.
            if (sprite && !sprite->texture()->painted()) sprite->texture()->image();
        }
    }
}

void ArtSprites::Clear() {
    Cache().clear();
    SilhouetteCache().clear();
}

}  // namespace game::art
