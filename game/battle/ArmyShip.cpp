/*
 * Answers what an owned ship shows at its current tier by passing that tier to the shared
 * definition, with plain fallbacks when no definition is set.
 */
#include "game/battle/ArmyShip.h"

#include <algorithm>

#include "game/cards/ShipDefinition.h"

namespace game {

// A tier of 0 becomes 1 and 7 becomes 3; Upgrade keeps to the same range afterwards.
ArmyShip::ArmyShip(const ShipDefinition* def, int tier)
    : definition(def), currentTier(std::clamp(tier, 1, 3)) {}

std::string ArmyShip::DisplayName() const {
    if (!definition) return "Unknown";
    const std::string& name = definition->GetDisplayNameForTier(currentTier);
    return name.empty() ? "Unknown" : name;
}

const eng::ObjectTemplate* ArmyShip::Template() const {
    return definition ? definition->GetTemplateForTier(currentTier) : nullptr;
}

std::string ArmyShip::IconCard() const {
    return definition ? definition->GetIconCardForTier(currentTier) : std::string();
}

std::string ArmyShip::UpgradeIconCard() const {
    return definition ? definition->GetIconCardForTier(currentTier + 1) : std::string();
}

void ArmyShip::Upgrade() {
    if (currentTier <= 2) ++currentTier;
}

}  // namespace game
