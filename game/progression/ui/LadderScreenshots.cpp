#include "game/progression/ui/LadderScreenshots.h"

#include "engine/core/World.h"
#include "game/progression/SearchingOponent.h"
#include "game/progression/UIManager.h"
#include "game/services/Screenshots.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

namespace {

int launched = 0;  // crowns launched since the river's picture was prepared

}  // namespace

void RegisterLadderShots() {
    // The river's crowns fly when the menu opens after a match; for the picture the last few fly
    // again (nothing stored changes), caught while three are in the air.
    Screenshots::Add({LadderShotFiles::kRiver, "ExampleMenuScene",
                      [] {
                          if (NavBarManager* nav = NavBarManager::Instance())
                              nav->OpenMenu(ScrollMenuType::MainMenu);
                          launched = 0;
                          if (UIManager* river = UIManager::Instance()) {
                              river->onCrownLaunched = [](int) { ++launched; };
                              river->ReplayLastCrowns(8);
                          }
                      },
                      [] { return launched >= 3 || !UIManager::Instance(); }, 0});
    Screenshots::Add({LadderShotFiles::kSearch,
                      "SearchingForOponent",
                      {},
                      [] {
                          auto* search = eng::World::FindObjectOfType<SearchingOponent>();
                          return search && search->OpponentFound();
                      },
                      0.3});
}

}  // namespace game
