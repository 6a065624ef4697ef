#pragma once
// The two currencies as chest items: collecting them earns coins or gems.
#include <string>

#include "game/cards/ItemConfig.h"

namespace game {

class SoftItemConfig : public ItemConfig {
  public:
    std::string Icon;
    void Collect(int amount, Rarity r) override;
};

class HardItemConfig : public ItemConfig {
  public:
    std::string Icon;
    void Collect(int amount, Rarity r) override;
};

}  // namespace game
