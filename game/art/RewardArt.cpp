#include "game/art/ArtKit.h"

namespace game::art {

void AddRewardArt(ArtKit&) {}

}  // namespace game::art
