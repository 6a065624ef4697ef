#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/chests/ChestLoot.h"

namespace game {

class ChestEvents {
  public:
    // These chests were opened: show them, and call the callback when the player is done.
    static inline eng::Event<const std::vector<ChestLoot>&, std::function<void()>> OnChestOpened;
};

}  // namespace game
