#include "game/shop/ui/ShopNav.h"

namespace game {

// Until the menu's navigation bar exists these do nothing.
void SetShopNotification(bool) {}
void OpenShopTab() {}
eng::Subscription OnShopTabChanged(std::function<void(bool)>) {
    return {};
}

}  // namespace game
