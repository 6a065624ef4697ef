/*
 * Describes what an army ship is now and what it would become one tier up. The texts are read from
 * the shared ship on each call, not stored, so they change if its tier changes after the offer was
 * made.
 */
#include "game/battle/UpgradeOffer.h"

#include "game/cards/ShipDefinition.h"

namespace game {

UpgradeOffer::UpgradeOffer(std::shared_ptr<ArmyShip> s, int index)
    : ship(std::move(s)), armyIndex(index) {}

std::string UpgradeOffer::DisplayName() const {
    return ship ? ship->DisplayName() : "Unknown";
}

std::string UpgradeOffer::UpgradeName() const {
    if (!ship || !ship->definition) return "Unknown";
    const std::string& name = ship->definition->GetDisplayNameForTier(ship->currentTier + 1);
    return name.empty() ? "Unknown" : name;
}

std::string UpgradeOffer::UpgradeIcon() const {
    if (!ship || !ship->definition) return {};
    return ship->definition->GetIconCardForTier(ship->currentTier + 1);
}

std::string UpgradeOffer::ToString() const {
    return DisplayName() + "→" + UpgradeName();
}

}  // namespace game
