/*
 * Links the navigation events to the bar's buttons. Awake subscribes before Start calls InitMenu,
 * so a tab change raised by that call already reaches the buttons. Refresh pulls the lock and dot
 * states from the manager, and TapTab enters from the other side by pressing a button.
 */
#include "game/shell/NavBarView.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/NavBarButton.h"

namespace game {

void NavBarView::Awake() {
    // Runs ahead of any Refresh, so each button captures its title before the lock text can
    // replace it.
    for (auto& button : Buttons) {
        if (NavBarButton* b = button.Get()) b->Init();
    }
    subscriptions_.Add(NavBarEvents::OnScrollFromTo,
                       [this](ScrollMenuType from, ScrollMenuType to) {
                           for (auto& button : Buttons) {
                               if (NavBarButton* b = button.Get()) b->OnScrollFromTo(from, to);
                           }
                       });
    subscriptions_.Add(NavBarEvents::OnNavBarStatus, [this] { Refresh(); });
}

void NavBarView::Start() {
    if (NavBarManager* manager = NavBarManager::Instance()) manager->InitMenu();
    Refresh();
}

void NavBarView::OnDestroy() {
    // The handlers capture this bar, so they must not outlive it.
    subscriptions_.Clear();
}

void NavBarView::Refresh() {
    NavBarManager* manager = NavBarManager::Instance();
    for (auto& button : Buttons) {
        NavBarButton* b = button.Get();
        if (!b) continue;
        // Without a manager each button is unlocked, apart from those locked by default, and shows
        // no dot.
        b->SetLocked(manager && manager->IsLocked(b->Type));
        b->SetNotification(manager && manager->IsNotified(b->Type));
    }
}

NavBarButton* NavBarView::ButtonFor(ScrollMenuType type) const {
    for (auto& button : Buttons) {
        if (NavBarButton* b = button.Get(); b && b->Type == type) return b;
    }
    return nullptr;
}

}  // namespace game

namespace game {

// True means only that the button was pressed: a locked tab may answer with its tooltip instead of
// opening.
bool NavBarView::TapTab(ScrollMenuType type) {
    NavBarView* bar = eng::World::FindObjectOfType<NavBarView>();
    NavBarButton* button = bar ? bar->ButtonFor(type) : nullptr;
    eng::Button* tap = button ? button->GetComponent<eng::Button>() : nullptr;
    if (!tap) return false;
    tap->Press();
    return true;
}

}  // namespace game
