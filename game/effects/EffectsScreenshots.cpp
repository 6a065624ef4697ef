#include "game/effects/EffectsScreenshots.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/AmbienceRest.h"
#include "game/effects/CartoonFoamTopFlow.h"
#include "game/services/Screenshots.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

namespace {

// The menu's strips play and their page has slid fully into view.
bool MenuAmbienceShown() {
    NavBarManager* nav = NavBarManager::Instance();
    if (!nav || nav->CurrentMenuType != ScrollMenuType::MainMenu) return false;
    bool any = false;
    for (CartoonFoamTopFlow* foam : eng::World::FindObjectsOfType<CartoonFoamTopFlow>()) {
        const auto* page = eng::RectTransform::Of(foam->transform().parent());
        if (!page || !foam->isPlaying() || foam->held()) return false;
        const float x = page->worldRect().x;
        if (x < -0.5f || x > 0.5f) return false;  // still sliding
        any = true;
    }
    return any;
}

}  // namespace

void RegisterEffectsShots() {
    // Held a few seconds on the main menu, so the streaks and decorations have moved on from
    // where they start.
    Screenshots::Add({"menu-ambience.png", "ExampleMenuScene",
                      [] {
                          AmbienceRest::Stir();
                          if (NavBarManager* nav = NavBarManager::Instance())
                              nav->OpenMenu(ScrollMenuType::MainMenu);
                      },
                      MenuAmbienceShown, 3.0});
}

}  // namespace game
