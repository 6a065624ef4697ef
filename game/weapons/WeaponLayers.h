#pragma once
// The physics layers the weapons and hazards rely on. Ship hulls are on "Ship" (layer 8, the layer
// a bomb looks for by default); the weapons' own detection areas stay off it, on "WeaponArea"
// (layer 9), so that hazards and other weapons never take them for ships.
#include <cstdint>

namespace game {

class WeaponLayers {
  public:
    static constexpr int kDefaultShipLayer = 8;
    // Names layer 8 "Ship" unless a "Ship" layer exists already.
    static void Ensure();
    static int ShipLayer();      // the "Ship" layer (8 when it is not named yet)
    static uint32_t ShipMask();  // its bit
    static constexpr int kAreaLayer = 9;
    static int AreaLayer();  // "WeaponArea", named on first use
    // Lets detection areas meet only hulls and other areas. A weapon acts on nothing else it
    // touches, and nothing else acts on an area, so those pairs (rocks, walls, cliffs, cannon
    // balls) only cost a test every physics step. Areas must still meet areas: an archer lets a
    // ship go when one of that ship's areas leaves its range. Call with no bodies about (the
    // battle scene's build): a change of the matrix wakes every body.
    static void SeparateAreas();
};

}  // namespace game
