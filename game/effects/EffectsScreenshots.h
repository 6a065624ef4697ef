#pragma once
// The screenshot table's pictures of the living water: the main menu's ambience in motion.
namespace game {

void RegisterEffectsShots();

}  // namespace game
