#pragma once
// A value in a range shown by a fill and/or a handle, set by dragging when interactable. Values
// are clamped to the range (and rounded with `wholeNumbers`); `onValueChanged` fires when the
// value really changes, except through SetValueWithoutNotify.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    // A slider does not shrink under the finger: it would move the track being dragged.
    Slider() { setPressedScale(1); }

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range re-clamps the value (and notifies if that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool w);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    // The fill stretches from the start to the value; the handle sits at the value. Both move
    // inside their parents.
    RectTransform* fillRect() const { return fill_.Get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.Get(); }
    void setHandleRect(RectTransform* r);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override;

  protected:
    void Awake() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vec2 screen);
    int axis() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace eng
