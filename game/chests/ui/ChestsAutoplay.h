#pragma once
// The menu bot's chest chore: taps through the opening screen, opens ready chests and starts the
// next unlock, one real button per call, so long headless runs open chests as a player would.
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class ChestTimerVisual;

// One step; true while there is more to do (the bot calls again after a pause).
bool RunChestChore(const std::vector<eng::Ref<ChestTimerVisual>>& slots);

}  // namespace game
