#pragma once
// The bar under every ship on the water: the ship's health in its side's colour over a pale
// "damage" bar that catches up, with the side's badge beside it, so both fleets read at a glance.
namespace game {

// Makes every ship built from now on carry the bar (once per run; later calls do nothing).
void InstallShipHealthBars();

}  // namespace game
