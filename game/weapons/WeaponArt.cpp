#include "game/weapons/WeaponArt.h"

#include "game/art/ArtSprites.h"

namespace game {

eng::SpritePtr WeaponArt::Sprite(std::string_view name) {
    // One shared sprite per picture of the art kit.
    return art::ArtSprites::Get(name);
}

}  // namespace game
