#pragma once
// Sprites of the weapons and hazards, made once from the art kit's pictures by name.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace game {

class WeaponArt {
  public:
    // The sprite of an art kit picture ("projectile/arrow", "rock/2" ...); null when unknown.
    static eng::SpritePtr Sprite(std::string_view name);
};

}  // namespace game
