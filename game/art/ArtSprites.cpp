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

eng::SpritePtr ArtSprites::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const ArtImage* image = ArtKit::Instance().Find(name);
    if (!image) {
        eng::Log::Warning("[ArtSprites] No picture named " + std::string(name));
        return nullptr;
    }
    return cache.emplace(std::string(name), Make(*image)).first->second;
}

eng::SpritePtr ArtSprites::Ship(const HullStyle& style, ArtSide side, int tier) {
    const ArtImage& image = ArtKit::Instance().Ship(style, side, tier);
    auto& cache = Cache();
    if (auto it = cache.find(image.name); it != cache.end()) return it->second;
    return cache.emplace(image.name, Make(image)).first->second;
}

eng::SpritePtr ArtSprites::Silhouette(const ArtImage& image) {
    auto& cache = SilhouetteCache();
    if (auto it = cache.find(image.name); it != cache.end()) return it->second;
    ArtImage white = image;
    white.name += "/silhouette";
    auto& px = white.image.pixels;
    for (size_t i = 0; i + 3 < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    return cache.emplace(image.name, Make(white)).first->second;
}

void ArtSprites::Clear() {
    Cache().clear();
    SilhouetteCache().clear();
}

}  // namespace game::art
