#include "game/art/ArtKit.h"

namespace game::art {

void AddIconArt(ArtKit&) {}

}  // namespace game::art
