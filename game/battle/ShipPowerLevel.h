#pragma once
// The card power level a ship's stats are computed from.
namespace game {
class ShipDefinition;
}

namespace game {

// The player's card power level for the ship's id. A ship the player does not own (the tutorial
// ship can be one), or one whose id names no card, counts at the starting level of its rarity, as
// a freshly collected copy would; 0 when no card system is up.
int ShipPowerLevel(const ShipDefinition* definition);

}  // namespace game
