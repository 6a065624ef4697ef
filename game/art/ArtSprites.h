#pragma once
// Sprites of the art kit, made once per picture and shared, so respawned objects add no
// textures. Their pixels are painted the first time they are drawn (a headless run paints none):
//
//   renderer->setSprite(ArtSprites::Get("projectile/bomb"));
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/art/ArtImage.h"
#include "game/art/ShipStyle.h"

namespace game::art {

class ArtSprites {
  public:
    // Null (with a warning) for a name the kit does not have.
    static eng::SpritePtr Get(std::string_view name);
    // Any ship style, drawn on first use.
    static eng::SpritePtr Ship(const HullStyle& style, ArtSide side, int tier);
    // The sprite's picture in plain white with its own alpha (hit flashes tint and fade it),
    // shared too.
    static eng::SpritePtr Silhouette(const eng::SpritePtr& sprite);
    // A sprite of a painted picture, with its size, pivot and nine-slice borders.
    static eng::SpritePtr Make(const ArtImage& image);
    // The same for a picture described by `sized` (its pixels are not used) whose pixels `paint`
    // makes when first needed.
    static eng::SpritePtr Make(const ArtImage& sized, eng::Texture::Painter paint);
    // Paints every shared sprite made so far that is not painted yet, so a scene can pay for
    // its pictures while it is built rather than in the middle of play.
    static void PaintPending();
    // Forgets the shared sprites (tests).
    static void Clear();
};

}  // namespace game::art
