/*
 * Turns named ArtKit pictures into sprites, creating each one on first request and sharing it
 * afterwards.
 */
#include "game/battle/ui/UiSprites.h"

#include <map>

#include "engine/core/Log.h"
#include "game/art/ArtKit.h"

namespace game {

eng::SpritePtr UiSprites::Get(const std::string& name) {
    static std::map<std::string, eng::SpritePtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    art::ArtKit& kit = art::ArtKit::Instance();
    kit.Build();
    const art::ArtImage* picture = kit.Find(name);
    if (!picture) {
        eng::Log::Warning("[UiSprites] No picture named " + name);
        // The null is cached too, so an unknown name warns once and later calls return null from
        // the cache.
        return cache[name] = nullptr;
    }
    const art::NineSlice& b = picture->border;
    // The border goes in as left, bottom, right, top.
    return cache[name] = eng::Sprite::Create(picture->image, picture->pixelsPerUnit, picture->pivot,
                                             {b.left, b.bottom, b.right, b.top}, name);
}

}  // namespace game
