#include "game/shell/MenuAutoplayBot.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/AutoplayBot.h"
#include "game/services/MenuAutoplay.h"
#include "game/services/Screenshots.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/MainMenuView.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/NavBarView.h"

namespace game {

bool MenuAutoplayBot::Enabled() {
    return AutoplayBot::Settings().takePlayerSeat;
}

void MenuAutoplayBot::Start() {
    StartRoutine(Run());
}

eng::TimedRoutine MenuAutoplayBot::Run() {
    co_await eng::WaitForSeconds(lookSeconds);
    // Pictures of the menu first, when a run takes them.
    // (State that lives across waits is kept in members: locals with destructors in coroutines
    // trip GCC 12.)
    scene_ = eng::SceneManager::ActiveSceneName();
    co_await eng::WaitWhile([this] { return Screenshots::PendingIn(scene_); });

    // A copy: a chore may register others.
    chores_ = MenuAutoplay::Chores();
    for (choreIndex_ = 0; choreIndex_ < chores_.size(); ++choreIndex_) {
        for (int tap = 0; tap < kMaxTapsPerChore; ++tap) {
            const MenuAutoplay::Chore& chore = chores_[choreIndex_].chore;
            if (!chore || !chore()) break;
            co_await eng::WaitForSeconds(choreSeconds);
        }
    }

    // Popups a chore left open (a reward, a level-up) are closed as the back button would.
    for (int i = 0; i < 8; ++i) {
        UISpawner* spawner = UISpawner::Instance();
        if (!spawner || !spawner->CloseTopmostPopup()) break;
        co_await eng::WaitForSeconds(choreSeconds);
    }
    NavBarManager* nav = NavBarManager::Instance();
    if (nav && nav->CurrentMenuType != ScrollMenuType::MainMenu) {
        NavBarView::TapTab(ScrollMenuType::MainMenu);
        co_await eng::WaitForSeconds(choreSeconds);
    }
    MainMenuView* menu = MainMenuView::Instance();
    eng::Button* play = menu ? menu->PlayButton.Get() : nullptr;
    if (!play) {
        eng::Log::Error("[MenuAutoplay] The main menu has no Play button");
        co_return;
    }
    eng::Log::Info("[MenuAutoplay] Play");
    playTapped_ = true;
    play->Press();
}

}  // namespace game
