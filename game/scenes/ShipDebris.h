#pragma once
// Every ship carries a burst of splinters that flies on each hit it takes (rams, rocks, shots,
// the blow that sinks it), with the debris sound at most ten times a second per ship.
namespace game {

// Makes the ship templates carry it (once per run).
void InstallShipDebris();

}  // namespace game
