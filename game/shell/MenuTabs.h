#pragma once
// The shell's own tab pages. Each builds into `page`, a RectTransform filling the tab's page
// (1080 wide, between the top bar and the bottom bar).
#include <string>

#include "game/services/nav/ScrollMenuType.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

// The main menu: the player's name and level, the chest slots, the crown river, Play.
void BuildMainMenuTab(eng::World& world, eng::GameObject& page);
// The settings tab: switches, privacy, restore purchases, version.
void BuildSettingsTab(eng::World& world, eng::GameObject& page);
// A tab whose screen is not built yet: its title and a line about what will be there.
void BuildPlaceholderTab(eng::World& world, eng::GameObject& page, ScrollMenuType type,
                         const std::string& title, const std::string& text);

}  // namespace game
