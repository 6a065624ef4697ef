#include "game/art/ArtKit.h"

namespace game::art {

void AddInterfaceArt(ArtKit&) {}

}  // namespace game::art
