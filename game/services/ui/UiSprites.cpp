#include "game/services/ui/UiSprites.h"

#include "game/art/ArtSprites.h"

namespace game {

eng::SpritePtr UiSprites::Get(const std::string& name) {
    // One shared sprite per picture of the art kit.
    return art::ArtSprites::Get(name);
}

}  // namespace game
