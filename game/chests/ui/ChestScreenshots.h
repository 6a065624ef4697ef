#pragma once
// The chest screens' entries in the screenshot table (--screenshots DIR): the slot row in its four
// states, the details popup, a chest bursting open, and a card revealed with its progress bar.
namespace game {

void RegisterChestShots();

}  // namespace game
