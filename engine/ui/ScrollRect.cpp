/*
 * Scrolls content by changing its anchored position, and settles a horizontal view on pages.
 * Pointer handlers move the content at once, while Step, run from LateUpdate, glides or springs
 * it, measures drag speed and reports movement. Both rely on CalculateOffset, which compares the
 * content's bounds with the view's in the space of the content's parent. ScrollPager listens to
 * the drag events of the ScrollRect on its own object: a drag start cancels its snap, and a
 * release picks a page from the position and remaining velocity, then drives the normalised
 * position there.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled past its end actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never reaches it, and keeps the sign of the pull. A pull
    // of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. An empty view returns early,
    // as the formula divides by its size.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp of game engines).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target lands exactly on it with no speed left, so the spring does
    // not swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(&transform());
}

// Takes the box around all four corners, so a view rotated against the content's parent is still
// covered. Without content or a viewport the bounds are zero.
ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = viewport();
    if (!content || !view) return {};
    const Transform* space = content->transform().parent();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi = -lo;
    for (Vec3 corner : view->GetWorldCorners()) {
        Vec3 p = space ? space->InverseTransformPoint(corner) : corner;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    if (!content) return {};
    const Transform* space = content->transform().parent();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi = -lo;
    for (Vec3 corner : content->GetWorldCorners()) {
        Vec3 p = space ? space->InverseTransformPoint(corner) : corner;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Bounds b{lo, hi};
    // Content smaller than the view counts as view-sized around its pivot, so it rests at its
    // pivot's side instead of sliding about.
    Bounds view = ViewBounds();
    Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 400 high, content 300 high and pivot y 1, the excess of 100 all goes below
        // the content, so it rests at the top. From here on the bounds are at least view-sized.
        float excess = At(view.size(), axis) - At(b.size(), axis);
        if (excess > 0) {
            At(b.min, axis) -= excess * At(pivot, axis);
            At(b.max, axis) += excess * (1 - At(pivot, axis));
        }
    }
    return b;
}

// Returns the correction that makes the content cover the view again after a move by `delta`; zero
// on disabled axes and for Unrestricted. With the view at 0 to 100 and content at -20 to 180, a
// move of 50 puts the left end at 30, so the correction is -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    Vec2 min = content.min, max = content.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > view.min.x) {
            offset.x = view.min.x - min.x;
        } else if (max.x < view.max.x) {
            offset.x = view.max.x - max.x;
        }
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < view.max.y) {
            offset.y = view.max.y - max.y;
        } else if (min.y > view.min.y) {
            offset.y = view.min.y - min.y;
        }
    }
    return offset;
}

// Measures in the space of the content's parent, which stays put while the content is dragged; in
// the content's own space each move would shift the next reading. On failure `out` is left
// untouched.
bool ScrollRect::PointerInContentSpace(Vec2 screen, Vec2& out) const {
    RectTransform* content = content_.Get();
    if (!content) return false;
    Canvas* canvas = content->canvas();
    if (!canvas) return false;
    auto world = canvas->ScreenToCanvasWorld(screen);
    if (!world) return false;
    const Transform* space = content->transform().parent();
    Vec3 p = space ? space->InverseTransformPoint(*world) : *world;
    out = {p.x, p.y};
    return true;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->setAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    float span = At(content.size(), axis) - At(view.size(), axis);
    // Content that fits has no range to divide by, so the answer is one end or the other.
    // Otherwise a content minimum 50 below the view's with a span of 200 gives 0.25.
    if (span <= 0.001f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(content.min, axis)) / span;
}

// The value is not clamped, so one outside 0 to 1 places the content past its end. The horizontal
// and vertical switches are not consulted either: they limit user input and Step, not this call.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content || std::isnan(value)) return;
    Bounds view = ViewBounds();
    Bounds content_b = ContentBounds();
    float span = At(content_b.size(), axis) - At(view.size(), axis);
    float wantedMin = At(view.min, axis) - value * span;
    float delta = wantedMin - At(content_b.min, axis);
    if (std::fabs(delta) <= 0.01f) return;
    Vec2 position = content->anchoredPosition();
    At(position, axis) += delta;
    content->setAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() const {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    SetNormalizedOnAxis(0, p.x);
    SetNormalizedOnAxis(1, p.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(0, v);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(1, v);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity_ = {};
}

// If any check fails, dragging_ stays as it was and no event fires. The event comes last, so
// listeners see the drag fully set up.
void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_.Get()) return;
    // From where the finger went down, so the content stays under it from the first move.
    if (!PointerInContentSpace(data.pressPosition, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    // Speed is measured afresh for each drag, not from wherever the content last was.
    previousPosition_ = contentStart_;
    hasPrevious_ = true;
    velocity_ = {};
    dragging_ = true;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content_.Get()) return;
    Vec2 local;
    if (!PointerInContentSpace(data.position, local)) return;
    // Counted from the start of the drag rather than added up per event, so rounding and skipped
    // events cause no drift.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 current = content_->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    Vec2 offset = CalculateOffset(position - current);
    position += offset;
    // The position is already back inside the bounds here, and the damped pull is put back on top.
    // Pulled 100 too far in a view of 200, the content shows about 43 past its end.
    if (movementType_ == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(position);
}

// The velocity is kept on purpose: Step glides on with it, and ScrollPager reads it when onEndDrag
// fires to recognise a flick.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_.Get()) return;
    Vec2 delta = data.scrollDelta;
    // A wheel turned away from the user moves the view up, which moves the content down.
    delta.y = -delta.y;
    // With a single axis enabled, the stronger wheel direction drives it, so a sideways wheel
    // still scrolls a vertical list.
    if (vertical_ && !horizontal_ && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal_ && !vertical_ && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vec2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - content_->anchoredPosition());
    }
    // Lasts until the end of the next Step, where it makes the elastic spring three times slower
    // so it does not fight the wheel.
    scrolling_ = true;
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
    RectTransform* content = content_.Get();
    // Besides skipping idle frames, this protects the division by dt in the speed measurement
    // below.
    if (!content || dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    // Springing and gliding wait for the release, as OnDrag applies its own resistance past the
    // ends.
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal_ : !vertical_) {
                At(velocity_, axis) = 0;
                continue;
            }
            // Past an end the spring takes over from the glide and inherits its speed. Speeds
            // below 1 are cut to zero in both cases, so the movement comes to rest.
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float smooth = scrolling_ ? elasticity_ * 3 : elasticity_;
                At(position, axis) = SmoothDamp(
                    At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, however many steps that took.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentPosition(position);
    }
    Vec2 now = content->anchoredPosition();
    if (dragging_ && inertia_ && hasPrevious_) {
        Vec2 newVelocity = (now - previousPosition_) / dt;
        // Blends towards the newest speed so one uneven frame does not decide the glide: a dt of
        // 0.02 moves it a fifth of the way, and 0.1 or more takes it over whole.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10);
    }
    // The first pass only records the position. Later ones report any change, whoever made it; a
    // move made by a listener differs from `now` and is reported on the next Step.
    if (!hasPrevious_ || now != previousPosition_) {
        if (hasPrevious_) onValueChanged.Invoke(normalizedPosition());
        previousPosition_ = now;
        hasPrevious_ = true;
    }
    scrolling_ = false;
}

// --- pager --------------------------------------------------------------------------------

ScrollRect* ScrollPager::scroll() const {
    return GetComponent<ScrollRect>();
}

void ScrollPager::Awake() {
    if (ScrollRect* s = scroll()) {
        // Remembered so OnDestroy removes the handlers from the same ScrollRect they were added
        // to; they capture `this` and must not outlive the pager.
        subscribed_ = s;
        beginToken_ = s->onBeginDrag.Add([this] { snapping_ = false; });
        endToken_ = s->onEndDrag.Add([this] { Released(); });
    }
}

void ScrollPager::OnDestroy() {
    if (ScrollRect* s = subscribed_.Get()) {
        s->onBeginDrag.Remove(beginToken_);
        s->onEndDrag.Remove(endToken_);
    }
}

int ScrollPager::pageCount() const {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content) return 0;
    int n = 0;
    for (Transform* child : content->transform().children()) {
        if (child->gameObject().activeSelf()) ++n;
    }
    return n;
}

// Page 2 of 5 sits at 2 / 4 = 0.5. A single page gives 0 and avoids dividing by zero.
float ScrollPager::PagePosition(int page) const {
    int n = pageCount();
    return n > 1 ? static_cast<float>(page) / (n - 1) : 0.0f;
}

// Out-of-range pages are clamped. page_ and onPageChanged switch at once, before the animation has
// played, and going to the current page fires no event. The snap starts from the present scroll
// position, so a call during another snap does not jump.
void ScrollPager::GoToPage(int page, bool animated) {
    int n = pageCount();
    if (n <= 0) return;
    page = std::clamp(page, 0, n - 1);
    ScrollRect* s = scroll();
    if (!s) return;
    s->StopMovement();
    int previous = page_;
    page_ = page;
    if (animated && snapDuration_ > 0) {
        snapping_ = true;
        elapsed_ = 0;
        from_ = s->horizontalNormalizedPosition();
        to_ = PagePosition(page);
    } else {
        snapping_ = false;
        s->setHorizontalNormalizedPosition(PagePosition(page));
    }
    if (previous != page) onPageChanged.Invoke(previous, page);
}

void ScrollPager::Released() {
    ScrollRect* s = scroll();
    int n = pageCount();
    if (!s || n <= 0) return;
    float position = s->horizontalNormalizedPosition() * (n - 1);
    int nearest = std::clamp(static_cast<int>(std::lround(position)), 0, n - 1);
    // Has to be read before GoToPage, which stops the movement.
    float vx = s->velocity().x;
    int target = nearest;
    // Content moving left (negative speed) brings the next page in.
    if (std::fabs(vx) >= flickSpeed_ && flickSpeed_ > 0) {
        // Steps from page_ rather than the nearest page, so a flick moves at most one page however
        // far the drag went. At page 1, a speed of -700 against a limit of 600 leads to page 2. A
        // limit of 0 turns flicks off.
        target = std::clamp(page_ + (vx < 0 ? 1 : -1), 0, n - 1);
    }
    GoToPage(target, true);
}

void ScrollPager::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollPager::Step(float seconds) {
    if (!snapping_) return;
    ScrollRect* s = scroll();
    if (!s) {
        snapping_ = false;
        return;
    }
    elapsed_ += seconds;
    float t = snapDuration_ > 0 ? math::Clamp01(elapsed_ / snapDuration_) : 1;
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // out-cubic: quick start, soft landing
    // Cleared on each step so leftover glide speed does not pull against the snap. Halfway through
    // the time, eased is already 0.875.
    s->StopMovement();
    s->setHorizontalNormalizedPosition(math::LerpUnclamped(from_, to_, eased));
    if (t >= 1) snapping_ = false;
}

}  // namespace eng
