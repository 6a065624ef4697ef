#pragma once
// The main menu's water comes alive: foam streaks scroll behind the flagship and a few floating
// things (a rubber duck, a buoy, planks) drift about. Built as the first child of the page, so it
// lies under everything the page shows, and it holds still while another tab is shown. A tap
// on the page pushes the floating things near it away.
namespace eng {
class RectTransform;
}

namespace game {

void BuildMenuAmbience(eng::RectTransform& page);

}  // namespace game
