#pragma once
// The deck's entries in the screenshot table: a card popup with its stats, and replace mode.
namespace game {

void RegisterDeckShots();

}  // namespace game
