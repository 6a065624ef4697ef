#pragma once
// Ship pictures, seen from above with the bow pointing down the picture (the ship's local -Y), so
// turning the visual towards a launch direction needs no extra offset.
#include "game/art/ArtImage.h"
#include "game/art/ShipStyle.h"

namespace game::art {

constexpr int kShipWidth = 120;
constexpr int kShipHeight = 168;
constexpr float kShipPixelsPerUnit = 128;

// Tier 1 to 3 (others are clamped): each tier is longer, carries more masts and guns, and
// better trim (team-coloured rail at tier 2, gold at tier 3, flags and lanterns).
ArtImage DrawShip(const HullStyle& style, ArtSide side, int tier);
// Side badge shown next to ships: a blue round badge with a star for the player, a red shield
// with a skull for the opponent, so shape tells them apart as well as colour.
ArtImage DrawSideBadge(ArtSide side);

}  // namespace game::art
