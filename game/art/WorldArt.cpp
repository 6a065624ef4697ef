#include "game/art/ArtKit.h"

namespace game::art {

void AddWorldArt(ArtKit&) {}

}  // namespace game::art
