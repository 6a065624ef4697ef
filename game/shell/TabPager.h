#pragma once
// The menu's pages side by side, one per tab, sliding so the current tab's page fills the view.
// It follows the tab changes (at once from None, else a 0.25 s OutQuad slide), and a horizontal
// swipe over the pages moves one tab left or right (skipping locked tabs) and snaps, as on a
// phone; a short or vertical drag snaps back.
//
// A tab's screen hides itself while its tab is not current, so while the pages move (under a
// finger or sliding) the pager shows the screens of the pages in view, and hides them again once
// the pages rest on another tab.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/nav/ScrollMenuType.h"

namespace eng {
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class TabPager : public eng::Component {
  public:
    static constexpr float kSlideSeconds = 0.25f;
    // Canvas units a finger must travel sideways before the pages follow it.
    static constexpr float kDragStart = 40;
    // Share of the page width past which a released drag turns the page.
    static constexpr float kTurnShare = 0.2f;

    eng::Ref<eng::RectTransform> strip;  // the row of pages, a child of this view
    float pageWidth = 1080;

    // The tab a swipe from `from` in `direction` (+1: the next tab to the right) lands on; None
    // when there is none (the edge, or only locked tabs that way).
    static ScrollMenuType NeighbourTab(ScrollMenuType from, int direction,
                                       const std::function<bool(ScrollMenuType)>& locked);
    // Whether a swipe passes over `tab`: its button on the bar is locked (a button locked by
    // default stays locked whatever the manager says); without a bar, the manager's lock.
    static bool TabLocked(ScrollMenuType tab);
    float StripOffset() const;
    bool IsDragging() const { return dragging_; }
    // The screen on `tab`'s page is active (drawn when the page is in view).
    bool PageShown(ScrollMenuType tab) const;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnScrollFromTo(ScrollMenuType from, ScrollMenuType to);
    void SlideTo(ScrollMenuType tab, bool animated);
    void SetOffset(float x);
    float OffsetOf(ScrollMenuType tab) const;
    bool PointInView(eng::Vec2 screen) const;
    float CanvasScale() const;
    eng::Transform* PageAt(int index) const;
    void ShowPage(int index);
    void HidePeekedPages();

    eng::Subscription tabs_;
    eng::TweenHandle slide_;
    bool tracking_ = false;
    bool dragging_ = false;
    eng::Vec2 pressAt_;
    float offsetAtPress_ = 0;
    // Screens shown for a move, hidden again at rest unless their tab became current.
    std::vector<std::pair<int, eng::Ref<eng::GameObject>>> peeked_;
};

}  // namespace game
