#pragma once
// Sprites of the art kit's pictures for the screens, made once per name and shared.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

class UiSprites {
  public:
    // The picture named `name` as a sprite (nine-slice borders included); null when the kit has
    // no such picture.
    static eng::SpritePtr Get(const std::string& name);
};

}  // namespace game
