#include "game/progression/ui/LadderScreenshots.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/progression/SearchingOponent.h"
#include "game/progression/UIManager.h"
#include "game/services/Screenshots.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

namespace {

int launched = 0;  // crowns launched since the river's picture was prepared
int wanted = 0;    // crowns in the air for the picture (fewer when the score is low)

}  // namespace

void RegisterLadderShots() {
    // The river's crowns fly when the menu opens after a match; for the picture the last few fly
    // again (nothing stored changes), caught while three are in the air.
    Screenshots::Add({LadderShotFiles::kRiver, "ExampleMenuScene",
                      [] {
                          if (NavBarManager* nav = NavBarManager::Instance())
                              nav->OpenMenu(ScrollMenuType::MainMenu);
                          launched = 0;
                          wanted = 0;
                          if (UIManager* river = UIManager::Instance()) {
                              wanted = std::min(3, river->GetTotalWins());
                              river->onCrownLaunched = [](int) { ++launched; };
                              river->ReplayLastCrowns(8);
                          }
                      },
                      // A player without a single crown sees the empty river.
                      [] { return launched >= wanted || !UIManager::Instance(); }, 0});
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
