/*
 * Passes the shop's requests to the navigation bar and narrows its tab changes down to those that
 * concern the shop. Without a navigation bar, requests are dropped and the shop does not count as
 * current.
 */
#include "game/shop/ui/ShopNav.h"

#include "game/services/nav/NavBarEvents.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

void SetShopNotification(bool on) {
    if (NavBarManager* nav = NavBarManager::Instance())
        nav->SetNotification(ScrollMenuType::Shop, on);
}

void OpenShopTab() {
    if (NavBarManager* nav = NavBarManager::Instance()) nav->OpenMenu(ScrollMenuType::Shop);
}

bool ShopTabIsCurrent() {
    NavBarManager* nav = NavBarManager::Instance();
    return nav && nav->CurrentMenuType == ScrollMenuType::Shop;
}

eng::Subscription OnShopTabChanged(std::function<void(bool)> handler) {
    return eng::Subscription(
        NavBarEvents::OnScrollFromTo,
        [handler = std::move(handler)](ScrollMenuType from, ScrollMenuType to) {
            // A negative result means the change does not concern the shop, 1 means it was
            // entered, and 0 that it was left.
            const int shown = TabScreenRule(ScrollMenuType::Shop, from, to);
            if (shown >= 0 && handler) handler(shown == 1);
        });
}

}  // namespace game
