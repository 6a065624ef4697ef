#pragma once
// One offer tile of the shop: shows its definition's title, grants, price (red when it cannot be
// afforded), old price and discount, and buys it on a tap. Store offers wait for the store's
// answer; the others are granted here once paid.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/shop/PurchaseConfig.h"

namespace eng {
class Button;
class GameObject;
class ParticleSystem;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class CardItemView;

class PurchaseElement : public eng::Component {
  public:
    PurchasePtr Config;
    std::string Placement = "Shop";
    eng::Ref<eng::Text> Price, Title, HardCurrencyQuantity, SoftCurrencyQuantity, CardAmount,
        ChestName, ChestContent, PercentOff, OldPrice;
    eng::Ref<CardItemView> CardItemView_;
    std::vector<eng::Ref<eng::UIImage>> Icon;
    eng::Ref<eng::Button> PurchaseButton;
    eng::Ref<eng::ParticleSystem> FX;
    bool BackToShopWhenNotEnough = false;
    eng::Ref<eng::UIImage> CurrencyIcon;
    std::vector<eng::Ref<eng::GameObject>> PurchasedParent, NonPurchasedParent;

    void SetConfig(PurchasePtr config);
    void Refresh();
    void RefreshPrice();
    void OnClick();
    void OnPurchaseDone();
    void OnSingleRVDone();
    void PlayFX(bool success);
    void OnInfoClicked();

    // "12 500": a space between thousands.
    static std::string FormatQuantity(int quantity);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Color priceColor_ = eng::Color::White();
    eng::Subscription iapLoaded_;
    eng::Subscriptions balance_;
    eng::Subscription iapDone_;
};

}  // namespace game
