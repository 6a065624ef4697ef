#pragma once
// The menu scene ("ExampleMenuScene"): the sea behind everything, the tab pages between the top
// bar and the bottom bar, the popups, and the back button.
#include <vector>

#include "game/services/PanelTypes.h"

namespace game {

void BuildMenuScene();

// The panels the menu spawns, bottom to top; types nobody has a template for are left out.
std::vector<PanelTypes> MenuPanelOrder();

}  // namespace game
