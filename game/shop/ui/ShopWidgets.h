#pragma once
// Small companions of the shop: an object that goes away once its bundles are sold out, the
// overlay that blocks the screen while the store works, and a button that opens the shop on a
// section.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/shop/PurchaseConfig.h"
#include "game/shop/ShopEvents.h"

namespace game {

class HideWhenPurchased : public eng::Component {
  public:
    explicit HideWhenPurchased(std::vector<PurchasePtr> configs = {})
        : Configs(std::move(configs)) {}
    std::vector<PurchasePtr> Configs;
    // Deactivates the object when every listed offer is bought (an empty list counts as bought).
    void Check();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Subscription dealBought_;
};

// Shown from a store purchase's start to its end, whatever the result.
class IAPWaitView : public eng::Component {
  public:
    bool IsShown() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetShown(bool shown);
    eng::Subscriptions subs_;
};

class ShopMenuOpener : public eng::Component {
  public:
    ShopCategory Category = ShopCategory::SpecialOffer;
    void OnClicked();
};

}  // namespace game
