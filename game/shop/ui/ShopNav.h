#pragma once
// The shop's few dealings with the menu's navigation bar, in one place: its tab's notification
// dot, opening its tab, and hearing when the current tab changes.
#include <functional>

#include "engine/core/Event.h"

namespace game {

void SetShopNotification(bool on);
void OpenShopTab();
bool ShopTabIsCurrent();
// `handler(shown)` runs when the shop tab is entered (true) or left (false); other tab changes
// are ignored.
eng::Subscription OnShopTabChanged(std::function<void(bool shown)> handler);

}  // namespace game
