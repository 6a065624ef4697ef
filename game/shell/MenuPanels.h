#pragma once
// The menu scene's panels as spawner templates: the pages with their tabs, the top bar, the
// bottom bar, the settings popup and the level-up popup.
#include <functional>

#include "game/services/UISpawner.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

class TabPager;

// `buildTabs(world, pages)` fills each tab's page; pages[i] is the page of ScrollMenuType i.
using TabPagesBuilder = std::function<void(eng::World&, eng::GameObject* const pages[])>;

UIPanelTemplate MenuPagesPanel(TabPagesBuilder buildTabs);
UIPanelTemplate TopBarPanel();
UIPanelTemplate NavBarPanel();
UIPanelTemplate SettingsPopupPanel();
UIPanelTemplate LevelUpPopupPanel();
UIPanelTemplate QuitPopupPanel();

}  // namespace game
