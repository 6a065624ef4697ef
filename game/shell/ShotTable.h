#pragma once
// Fills the screenshot table with every subsystem's entries, in the order a run meets them.
namespace game {

void RegisterShellShots();
void RegisterAllShots();

}  // namespace game
