/*
 * Keeps a clamped value and maps it both ways: to the anchors of the fill and handle, and back
 * from a pointer position. The value setters, range changes and drags all end in Set, which
 * clamps, stores, refreshes the visuals and then raises the event. UpdateVisuals and UpdateDrag
 * share the 0..1 position and flip it for reversed directions, so the two must stay inverses of
 * each other.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"

namespace eng {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // The range may run backwards (min above max), and std::clamp requires ordered bounds, so they
    // are sorted first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;  // keep the last good value
    v = Clamp(v);
    // An equal value still refreshes the visuals, because the range may have moved under it: 5
    // sits at 0.5 in 0..10 but at 0.25 in 0..20.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0;
    return math::InverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float n) {
    if (std::isnan(n)) return;
    setValue(math::LerpUnclamped(min_, max_, math::Clamp01(n)));
}

void Slider::setMinValue(float v) {
    setRange(v, max_);
}
void Slider::setMaxValue(float v) {
    setRange(min_, v);
}

void Slider::setRange(float min, float max) {
    // One NaN bound rejects the whole call, so the old pair stays intact.
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool w) {
    wholeNumbers_ = w;
    Set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fill_.Get()) {
        auto* image = fill->gameObject().GetComponent<UIImage>();
        Vec2 lo{0, 0}, hi{1, 1};
        // A filled image shows the value through its own fill amount and keeps full anchors;
        // shrinking the rectangle as well would apply the value twice.
        if (image && image->type() == UIImage::Type::Filled) {
            image->setFillAmount(n);
        } else if (reversed()) {
            (a == 0 ? lo.x : lo.y) = 1 - n;
        } else {
            (a == 0 ? hi.x : hi.y) = n;
        }
        if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at this point along the axis and stay stretched across it. A
        // normalized value of 0.25 puts a right-to-left handle at 0.75.
        float at = reversed() ? 1 - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->setAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(Vec2 screen) {
    // Positions are read in the area the fill or handle moves in, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.Get()) area = h->parentRect();
    if (!area) {
        if (RectTransform* f = fill_.Get()) area = f->parentRect();
    }
    if (!area) area = RectTransform::Of(&transform());
    if (!area) return;
    Canvas* canvas = area->canvas();
    if (!canvas) return;
    auto world = canvas->ScreenToCanvasWorld(screen);
    if (!world) return;
    Vec2 local = area->WorldToLocal(*world);
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // In an area 200 wide starting at x = -100, a local x of 50 gives 150 / 200 = 0.75, which a
    // right-to-left slider reads as 0.25.
    float n = axis() == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    n = math::Clamp01(n);
    setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The press itself already moves the value to the pointer, without waiting for a drag.
    if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data.position);
}

}  // namespace eng
