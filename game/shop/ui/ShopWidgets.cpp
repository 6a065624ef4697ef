/*
 * Components that show or hide their object on shop events, and a button handler that sends a
 * scroll request of its own.
 */
#include "game/shop/ui/ShopWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/shop/ui/ShopNav.h"

namespace game {

void HideWhenPurchased::OnEnable() {
    dealBought_ =
        eng::Subscription(ShopEvents::OnDealBought, [this](const std::string&) { Check(); });
    // The offers may have been bought while this object was disabled and not listening.
    Check();
}

void HideWhenPurchased::OnDisable() {
    dealBought_.Reset();
}

void HideWhenPurchased::Check() {
    // A null entry counts as not bought and so keeps the object visible.
    const bool allBought = std::all_of(Configs.begin(), Configs.end(), [](const PurchasePtr& c) {
        return c && c->AlreadyBought();
    });
    if (allBought) gameObject().SetActive(false);
}

void IAPWaitView::Awake() {
    subs_.Add(ShopEvents::IAPStart, [this] { SetShown(true); });
    subs_.Add(ShopEvents::IAPDone, [this](bool) { SetShown(false); });
    SetShown(false);
}

void IAPWaitView::OnDestroy() {
    subs_.Clear();
}

// It keeps listening while hidden: the subscriptions live from creation to destruction.
void IAPWaitView::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

bool IAPWaitView::IsShown() const {
    return gameObject().activeSelf();
}

void ShopMenuOpener::OnClicked() {
    // The default category, SpecialOffer, has no marker in ShopView, so its request leads to the
    // top.
    OpenShopTab();
    if (!ShopEvents::OnScrollShopCategory.Empty())
        ShopEvents::OnScrollShopCategory.Invoke(Category, false);
}

}  // namespace game
