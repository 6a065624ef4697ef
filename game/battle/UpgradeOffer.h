#pragma once
// An army entry that may be raised one tier, with its index in the army when the offer was made.
#include <memory>
#include <string>

#include "game/battle/ArmyShip.h"

namespace game {

class UpgradeOffer {
  public:
    UpgradeOffer() = default;
    UpgradeOffer(std::shared_ptr<ArmyShip> ship, int index);

    std::shared_ptr<ArmyShip> ship;
    int armyIndex = -1;

    std::string DisplayName() const;  // "Unknown" without a ship
    // Name and offer card of the next tier; "Unknown" / empty when something is missing.
    std::string UpgradeName() const;
    std::string UpgradeIcon() const;
    // "current → next", as the draft logs print an offer.
    std::string ToString() const;
};

}  // namespace game
