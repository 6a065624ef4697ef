#pragma once
// The result of one chest opening.
#include <memory>
#include <vector>

#include "game/cards/ItemConfig.h"

namespace game {

class ChestConfig;

class ChestLoot {
  public:
    struct Loot {
        int Amount = 0;
        std::shared_ptr<ItemConfig> Config;          // the soft item, the hard item or a card
        game::Rarity Rarity = game::Rarity::Common;  // Common for currency
    };

    std::shared_ptr<ChestConfig> Config;
    std::vector<Loot> Loots;
};

}  // namespace game
