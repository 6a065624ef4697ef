#include "game/art/ArtKit.h"

namespace game::art {

void AddEffectArt(ArtKit&) {}

}  // namespace game::art
