/*
 * Shows or hides its own object on each tab change, as TabScreenRule decides.
 */
#include "game/shell/PlaceholderNavBarScreen.h"

#include "engine/core/GameObject.h"
#include "game/services/nav/NavBarEvents.h"

namespace game {

void PlaceholderNavBarScreen::Awake() {
    tabs_ = eng::Subscription(NavBarEvents::OnScrollFromTo,
                              [this](ScrollMenuType from, ScrollMenuType to) {
                                  const int visible = TabScreenRule(Type, from, to);
                                  // A negative result leaves the screen as it is.
                                  if (visible >= 0) gameObject().SetActive(visible == 1);
                              });
    // The subscription lasts until OnDestroy, so the hidden screen can still be told to show
    // itself.
    gameObject().SetActive(false);
}

void PlaceholderNavBarScreen::OnDestroy() {
    tabs_.Reset();
}

}  // namespace game
