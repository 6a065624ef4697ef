#pragma once
// The row of timed chest slots the main menu shows above its Play button, and the chest screens
// it opens (details popup, opening screen, flying rewards) on an overlay above the menu.
#include <vector>

namespace eng {
class GameObject;
class RectTransform;
class World;
}  // namespace eng

namespace game {

class ChestTimerVisual;

// Builds one slot view per slot of the timed-slot manager (4 without one) across `parent` (a
// RectTransform), and the chest screens when the scene has none yet.
void BuildChestSlotsRow(eng::World& world, eng::GameObject& parent);
std::vector<ChestTimerVisual*> BuildChestSlots(eng::RectTransform& parent);

// One slot view filling `rect`.
ChestTimerVisual* BuildChestTimerVisual(eng::RectTransform& rect, int index);

}  // namespace game
