#pragma once
// The physics layers the weapons and hazards rely on. Ship hulls are on "Ship" (layer 8, the layer
// a bomb looks for by default); the weapons' own detection areas stay off it so that hazards and
// other weapons never take them for ships.
#include <cstdint>

namespace game {

class WeaponLayers {
  public:
    static constexpr int kDefaultShipLayer = 8;
    // Names layer 8 "Ship" unless a "Ship" layer exists already.
    static void Ensure();
    static int ShipLayer();      // the "Ship" layer (8 when it is not named yet)
    static uint32_t ShipMask();  // its bit
};

}  // namespace game
