#pragma once
// Base of everything a chest or a purchase can grant: the two currencies and the cards.
#include <string>

#include "game/cards/Rarity.h"

namespace game {

class ItemConfig {
  public:
    virtual ~ItemConfig() = default;

    std::string ID;
    std::string Name;
    std::string Description;
    bool RemoveFromChests = false;  // never offered as chest loot

    // Player level from which chests may drop it; an override of 0 or more takes precedence.
    int LevelRequired() const {
        return _ABLevelRequired >= 0 ? _ABLevelRequired : MinLevelRequired;
    }
    void SetLevelRequired(int level) { _ABLevelRequired = level; }
    int GetMinLevelRequired() const { return MinLevelRequired; }
    void SetMinLevelRequired(int level) { MinLevelRequired = level; }

    // Grants `amount` of this item.
    virtual void Collect(int amount, Rarity r) = 0;
    virtual bool CanBeLooted() const { return !RemoveFromChests; }

  private:
    int MinLevelRequired = 0;
    int _ABLevelRequired = -1;  // -1: no override
};

}  // namespace game
