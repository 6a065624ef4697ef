#pragma once
// One ship a side owns during a match: its type and its tier (1 to 3). Armies hold these through
// shared pointers, and upgrade offers point at the same entries.
#include <memory>
#include <string>
#include <vector>

namespace eng {
struct ObjectTemplate;
}

namespace game {
class ShipDefinition;
}

namespace game {

class ArmyShip {
  public:
    ArmyShip(const ShipDefinition* def, int tier);  // tier clamped to 1..3

    const ShipDefinition* definition = nullptr;  // not owned: definitions live as long as the game
    int currentTier = 1;

    bool CanUpgrade() const { return currentTier < 3; }
    // The definition's name for the current tier; "Unknown" without a definition or name.
    std::string DisplayName() const;
    // Template and offer card of the current tier; UpgradeIconCard is the next tier's card.
    // Null / empty without a definition.
    const eng::ObjectTemplate* Template() const;
    std::string IconCard() const;
    std::string UpgradeIconCard() const;
    void Upgrade();  // one tier up, never past 3
};

using Army = std::vector<std::shared_ptr<ArmyShip>>;

}  // namespace game
