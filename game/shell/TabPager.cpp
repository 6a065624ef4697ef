/*
 * Turns finger movement and tab changes into one value, the strip's x offset, where page i rests
 * at -i * pageWidth. Update drags that offset and, on release, asks the nav manager for another
 * tab; the tab change comes back through OnScrollFromTo and starts the slide. LateUpdate reads the
 * offset to find the pages in view and wakes their screens, noting them in peeked_ until the
 * motion ends. Finger and tween write the same offset, so a drag or a new slide first kills the
 * running one.
 */
#include "game/shell/TabPager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/NavBarView.h"

namespace game {

// Only the sign of `direction` counts. With tab 1 locked, a move of +1 from tab 0 tests 1, skips
// it and returns 2. An empty `locked` leaves every tab open.
ScrollMenuType TabPager::NeighbourTab(ScrollMenuType from, int direction,
                                      const std::function<bool(ScrollMenuType)>& locked) {
    if (from == ScrollMenuType::None || direction == 0) return ScrollMenuType::None;
    const int step = direction > 0 ? 1 : -1;
    for (int i = static_cast<int>(from) + step; i >= 0 && i < kScrollMenuTypeCount; i += step) {
        const auto tab = static_cast<ScrollMenuType>(i);
        if (locked && locked(tab)) continue;
        return tab;
    }
    return ScrollMenuType::None;
}

// A bar that has no button for `tab` also falls through to the manager; with no manager either,
// the tab counts as open.
bool TabPager::TabLocked(ScrollMenuType tab) {
    if (NavBarView* bar = eng::World::FindObjectOfType<NavBarView>()) {
        if (NavBarButton* button = bar->ButtonFor(tab)) return button->IsLocked();
    }
    NavBarManager* manager = NavBarManager::Instance();
    return manager && manager->IsLocked(tab);
}

void TabPager::Awake() {
    tabs_ = eng::Subscription(
        NavBarEvents::OnScrollFromTo,
        [this](ScrollMenuType from, ScrollMenuType to) { OnScrollFromTo(from, to); });
}

// The subscription and the slide hold callbacks that capture this, so both are dropped here.
void TabPager::OnDestroy() {
    tabs_.Reset();
    slide_.Kill();
    peeked_.clear();
}

// The index is both the tab's enum value and the child's position, so the strip's children must
// stay in enum order. Indices outside the row give null, which callers rely on when the strip is
// pulled past an end.
eng::Transform* TabPager::PageAt(int index) const {
    const eng::RectTransform* rect = strip.Get();
    const eng::Transform& row = rect ? rect->transform() : transform();
    if (!rect || index < 0 || index >= row.childCount()) return nullptr;
    return row.GetChild(index);
}

bool TabPager::PageShown(ScrollMenuType tab) const {
    const eng::Transform* page = PageAt(static_cast<int>(tab));
    if (!page) return false;
    for (const eng::Transform* screen : page->children()) {
        if (screen->gameObject().activeSelf()) return true;
    }
    return false;
}

// Records only the screens it woke itself, so one that was already active is never hidden later.
// On the next frame those screens are active and the event stays quiet.
void TabPager::ShowPage(int index) {
    eng::Transform* page = PageAt(index);
    if (!page) return;
    bool shown = false;
    for (eng::Transform* screen : page->children()) {
        eng::GameObject& object = screen->gameObject();
        if (object.activeSelf()) continue;
        object.SetActive(true);
        peeked_.emplace_back(index, eng::Ref<eng::GameObject>(&object));
        shown = true;
    }
    if (shown) NavBarEvents::OnPagePeek.Invoke(static_cast<ScrollMenuType>(index));
}

void TabPager::HidePeekedPages() {
    const NavBarManager* manager = NavBarManager::Instance();
    // Without a manager, -1 matches no recorded page, so every peeked screen is hidden.
    const int current = manager ? static_cast<int>(manager->CurrentMenuType) : -1;
    for (auto& [index, object] : peeked_) {
        if (eng::GameObject* screen = object.Get(); screen && index != current)
            screen->SetActive(false);
    }
    peeked_.clear();
}

// After every Update, so a screen that hid itself for a tab change this frame is shown again
// before the frame is drawn.
void TabPager::LateUpdate() {
    if (!dragging_ && !slide_.IsActive()) {
        if (!peeked_.empty()) HidePeekedPages();
        return;
    }
    if (pageWidth <= 0) return;
    // With pages 1080 wide and an offset of -1620 this is 1.5, so pages 1 and 2 are shown.
    const float at = -StripOffset() / pageWidth;
    // Floor, not truncation: pulled right past the first page, -0.2 gives -1, which ShowPage
    // ignores, and page 0 is shown as first + 1.
    const int first = static_cast<int>(std::floor(at));
    ShowPage(first);
    // The tolerance keeps a rounding error on an aligned strip from waking the next page.
    if (at - static_cast<float>(first) > 0.001f) ShowPage(first + 1);
}

float TabPager::OffsetOf(ScrollMenuType tab) const {
    return tab == ScrollMenuType::None ? 0 : -static_cast<float>(static_cast<int>(tab)) * pageWidth;
}

float TabPager::StripOffset() const {
    const eng::RectTransform* rect = strip.Get();
    return rect ? rect->anchoredPosition().x : 0;
}

void TabPager::SetOffset(float x) {
    if (eng::RectTransform* rect = strip.Get())
        rect->setAnchoredPosition({x, rect->anchoredPosition().y});
}

void TabPager::OnScrollFromTo(ScrollMenuType from, ScrollMenuType to) {
    SlideTo(to, from != ScrollMenuType::None);
}

// The running slide is killed even when there is nowhere to go. An animated slide starts from the
// present offset, so it continues from where the finger let go.
void TabPager::SlideTo(ScrollMenuType tab, bool animated) {
    slide_.Kill();
    eng::RectTransform* rect = strip.Get();
    if (!rect || tab == ScrollMenuType::None) return;
    if (!animated) {
        SetOffset(OffsetOf(tab));
        return;
    }
    slide_ = eng::Tweens::To([this] { return StripOffset(); }, [this](float x) { SetOffset(x); },
                             OffsetOf(tab), kSlideSeconds)
                 .SetEase(eng::Ease::OutQuad)
                 .SetLink(this);
}

// Callers divide by the result, so a missing canvas or a scale of zero or less becomes 1.
float TabPager::CanvasScale() const {
    const auto* rect = GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

bool TabPager::PointInView(eng::Vec2 screen) const {
    const auto* rect = GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !canvas) return false;
    auto world = canvas->ScreenToCanvasWorld(screen);
    return world && rect->ContainsWorldPoint(*world);
}

void TabPager::Update() {
    const eng::PointerState pointer = eng::Input::primaryPointer();
    NavBarManager* manager = NavBarManager::Instance();
    if (!manager) return;
    if (pointer.pressed) {
        UISpawner* spawner = UISpawner::Instance();
        const bool popupOpen = spawner && spawner->TopmostPopup();
        // Decided once per press: a gesture that starts outside the view or under a popup is
        // ignored until the next press.
        tracking_ = !popupOpen && PointInView(pointer.position);
        dragging_ = false;
        pressAt_ = pointer.position;
        offsetAtPress_ = StripOffset();
    }
    if (!tracking_) return;
    // Screen y points down; only the sideways travel matters.
    const eng::Vec2 travel = (pointer.position - pressAt_) * (1.0f / CanvasScale());
    if (pointer.held && !pointer.released) {
        if (!dragging_ && std::fabs(travel.x) > kDragStart &&
            std::fabs(travel.x) > std::fabs(travel.y)) {
            dragging_ = true;
            slide_.Kill();
            // Read again because a slide may have moved the strip since the press.
            offsetAtPress_ = StripOffset();
            // Moves the origin by the threshold so the strip starts from rest instead of jumping
            // 40 units. The origin is in screen units, hence the scale: at scale 2 it shifts by
            // 80.
            pressAt_.x += (travel.x > 0 ? kDragStart : -kDragStart) * CanvasScale();
        }
        if (dragging_) {
            const float dx = (pointer.position.x - pressAt_.x) / CanvasScale();
            // Resist past the first and last page.
            const float min = OffsetOf(static_cast<ScrollMenuType>(kScrollMenuTypeCount - 1));
            float x = offsetAtPress_ + dx;
            // A pull of 100 units past the first page moves the strip 35.
            if (x > 0) x *= 0.35f;
            if (x < min) x = min + (x - min) * 0.35f;
            SetOffset(x);
        }
        return;
    }
    if (pointer.released) {
        tracking_ = false;
        if (!dragging_) return;
        dragging_ = false;
        // The threshold was already taken off, so with 1080-wide pages a turn needs more than 216
        // units here, about 256 of finger travel.
        const float dx = (pointer.position.x - pressAt_.x) / CanvasScale();
        const ScrollMenuType current = manager->CurrentMenuType;
        ScrollMenuType target = ScrollMenuType::None;
        if (std::fabs(dx) > pageWidth * kTurnShare)
            target = NeighbourTab(current, dx < 0 ? 1 : -1, TabLocked);
        // None means a short drag or no open tab that way; both snap back to the current tab.
        if (target != ScrollMenuType::None)
            manager->OpenMenu(target);  // the slide follows the tab change
        else
            SlideTo(current, true);
    }
}

}  // namespace game
