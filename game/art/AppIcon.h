#pragma once
// The game's icon for the window and the browser tab: the player's emblem from the art kit.
#include "engine/render/Image.h"

namespace game::art {

const eng::Image& AppIcon();

}  // namespace game::art
