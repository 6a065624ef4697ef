/*
 * Runs the main menu page: it follows the tab scrolling to show or hide itself, keeps the level
 * label current and starts a match from the play button. Awake makes the subscriptions, Start
 * fills in what depends on other managers, and a play tap runs a short routine that ends in the
 * search scene.
 */
#include "game/shell/MainMenuView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/DeckManager.h"
#include "game/services/SoundManager.h"
#include "game/services/nav/NavBarEvents.h"
#include "game/services/nav/NavBarManager.h"
#include "game/wallet/DataManager.h"

namespace game {

MainMenuView* MainMenuView::Instance() {
    return eng::World::FindObjectOfType<MainMenuView>(true);
}

void MainMenuView::Awake() {
    subscriptions_.Add(NavBarEvents::OnScrollFromTo,
                       [this](ScrollMenuType from, ScrollMenuType to) {
                           const int visible = TabScreenRule(ScrollMenuType::MainMenu, from, to);
                           // A negative answer means the scroll doesn't concern this page, so its
                           // visibility is left alone; 1 shows it and any other value hides it.
                           if (visible >= 0) gameObject().SetActive(visible == 1);
                       });
    subscriptions_.Add(DataManager::OnPlayerLevelChanged, [this] { RefreshLevel(); });
    if (eng::Button* play = PlayButton.Get()) {
        eng::Ref<MainMenuView> self(this);
        play->onClick.Add([self] {
            if (MainMenuView* view = self.Get()) view->OnPlayClicked();
        });
    }
}

void MainMenuView::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackgroundMusic();
    RefreshLevel();
    NavBarManager* nav = NavBarManager::Instance();
    DeckManager* deck = DeckManager::Instance();
    // Only ever turns the deck's mark on; a false answer leaves the mark as it was.
    if (nav && deck && deck->ShouldShowNotif()) nav->SetNotification(ScrollMenuType::Deck, true);
}

void MainMenuView::OnDestroy() {
    // These handlers hold a plain `this`, so they must not outlive the view.
    subscriptions_.Clear();
}

void MainMenuView::RefreshLevel() {
    // The player's level (the one XP raises); shown from 1.
    if (eng::Text* label = LevelText.Get())
        label->setText("Level " + std::to_string(DataManager::PlayerLevel().Value() + 1));
}

void MainMenuView::OnPlayClicked() {
    if (playPending_) return;  // one match per tap, however fast the taps come
    // The flag stays set, since the routine ends by loading another scene.
    playPending_ = true;
    StartRoutine(PlayRoutine());
}

eng::TimedRoutine MainMenuView::PlayRoutine() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBattleButton();
    // The battle sound starts first and the scene change waits kPlayDelaySeconds after it.
    co_await eng::WaitForSeconds(kPlayDelaySeconds);
    eng::SceneManager::LoadScene(kSearchScene);
}

}  // namespace game
