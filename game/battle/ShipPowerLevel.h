#pragma once
// The card power level a ship's stats are computed from.
namespace tb {
class ShipDefinition;
}

namespace game {

using tb::ShipDefinition;

// The player's card level for the ship's id. A ship the player does not own (the tutorial ship
// can be one) counts at its card's starting level, as a freshly collected copy would; 0 when no
// card system is up or the id names no card.
int ShipPowerLevel(const ShipDefinition* definition);

}  // namespace game
