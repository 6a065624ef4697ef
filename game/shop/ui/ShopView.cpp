/*
 * Shows and hides the shop screen as its tab changes, and moves the content to a requested
 * currency section. Awake makes both subscriptions and OnDestroy drops them, so a screen that has
 * been deactivated can still be told to show itself.
 */
#include "game/shop/ui/ShopView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/shop/ui/DailyDeals.h"
#include "game/shop/ui/ShopNav.h"

namespace game {

void ShopView::Awake() {
    tab_ = OnShopTabChanged([this](bool shown) { ScrollFromTo(shown); });
    scroll_ = eng::Subscription(
        ShopEvents::OnScrollShopCategory,
        [this](Category category, bool animated) { OnScrollShopCategory(category, animated); });
}

void ShopView::Start() {
    if (DailyDealsView* deals = DailyDealsView_.Get()) deals->Init();
    // Hidden until its tab opens (unless the tab opened before this first frame).
    if (!shownByTab_ && !ShopTabIsCurrent()) gameObject().SetActive(false);
}

void ShopView::OnDestroy() {
    tab_.Reset();
    scroll_.Reset();
    scrollTween_.Kill();
}

bool ShopView::IsShown() const {
    return gameObject().activeSelf();
}

void ShopView::ScrollFromTo(bool toShop) {
    // Remembered for Start, which may run after the tab has opened and would otherwise hide the
    // screen again.
    shownByTab_ = toShop;
    gameObject().SetActive(toShop);
    if (toShop) {
        // The layout is rebuilt before OnShopView goes out, so listeners find up-to-date sizes.
        if (eng::RectTransform* content = Scroll.Get())
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    if (!ShopEvents::OnShopView.Empty()) ShopEvents::OnShopView.Invoke(toShop);
}

float ShopView::CategoryScrollY(Category category) const {
    eng::RectTransform* content = Scroll.Get();
    eng::RectTransform* section = category == Category::Soft   ? SoftCurrencyCategory.Get()
                                  : category == Category::Hard ? HardCurrencyCategory.Get()
                                                               : nullptr;
    if (!content || !section) return 0;
    // Sections hang from the content's top edge; the content's scrolled range ends where its
    // bottom meets the bottom of the screen.
    const float top = -section->anchoredPosition().y;
    auto* own = gameObject().GetComponent<eng::RectTransform>();
    const float visible = own ? own->size().y : 0;
    // Never negative, even when the content is shorter than the screen. With a content height of
    // 3000 and 1800 visible the range is 1200, so a section 1500 down scrolls to 1200.
    const float range = std::max(0.0f, content->size().y - visible);
    return std::clamp(top, 0.0f, range);
}

void ShopView::OnScrollShopCategory(Category category, bool animated) {
    eng::RectTransform* content = Scroll.Get();
    if (!content) return;
    // A scroll still running would keep pulling the content towards its old target.
    scrollTween_.Kill();
    const eng::Vec2 target{content->anchoredPosition().x, CategoryScrollY(category)};
    if (animated) {
        scrollTween_ =
            eng::DoAnchorPos(*content, target, kScrollSeconds).SetEase(eng::Ease::OutQuad);
    } else {
        content->setAnchoredPosition(target);
    }
}

}  // namespace game
