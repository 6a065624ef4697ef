#pragma once
// The shop screen: shown while its tab is the current one, it scrolls to a section on request
// and starts the daily deals on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/shop/ShopEvents.h"

namespace eng {
class RectTransform;
}

namespace game {

class DailyDealsView;

class ShopView : public eng::Component {
  public:
    using Category = ShopCategory;
    static constexpr float kScrollSeconds = 0.4f;

    eng::Ref<eng::RectTransform> Scroll;  // the scrolled content
    eng::Ref<eng::RectTransform> SoftCurrencyCategory, HardCurrencyCategory;
    eng::Ref<DailyDealsView> DailyDealsView_;

    void ScrollFromTo(bool toShop);
    void OnScrollShopCategory(Category category, bool animated);
    // The content position that brings `category` to the top of the screen.
    float CategoryScrollY(Category category) const;
    bool IsShown() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Subscription tab_;
    eng::Subscription scroll_;
    eng::TweenHandle scrollTween_;
    bool shownByTab_ = false;
};

}  // namespace game
