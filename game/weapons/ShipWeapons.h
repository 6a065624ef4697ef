#pragma once
// Puts a ship's weapons on its object: one child per mount of its tier's loadout, with the
// weapon's detection area and settings, listed in the ship's `shooters` so its launch arms them.
#include "engine/core/GameObject.h"
#include "game/weapons/WeaponLoadout.h"

namespace game {

class Shooter;
class ShipAI;

class ShipWeapons {
  public:
    // Adds the loadout's weapons under `ship` and registers them with `ai` (when given).
    static void Mount(eng::GameObject& ship, ShipAI* ai, const WeaponLoadout& loadout);
    static Shooter* MountOne(eng::GameObject& ship, const WeaponMount& mount, int index);
    // Makes every ship template built from now on carry its card's weapons for its tier (once).
    static void InstallOutfitter();
};

}  // namespace game
