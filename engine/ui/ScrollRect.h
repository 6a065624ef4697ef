#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rectangle unless set) on the
// enabled axes; released, it glides on and slows down, and springs back (Elastic) or stops
// (Clamped) at the content's ends. The mouse wheel scrolls too. Put a RectMask2D on the viewport
// to hide what is outside, and keep `content` a child of the viewport.
//
// Normalised positions run 0..1: horizontal 0 shows the left end, vertical 1 shows the top.
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vec2> onValueChanged;  // the normalised position, whenever the content moved
    Event<> onBeginDrag;
    Event<> onEndDrag;

    RectTransform* content() const { return content_.Get(); }
    void setContent(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = std::max(0.01f, e); }
    bool inertia() const { return inertia_; }
    void setInertia(bool i) { inertia_ = i; }
    // Fraction of speed kept per second while gliding.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = math::Clamp01(r); }
    // Canvas units per wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    // Advances gliding and springing by `seconds` (LateUpdate does this with real time).
    void Step(float seconds);

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    // Both in the space of the content's parent, where its anchored position lives.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    bool PointerInContentSpace(Vec2 screen, Vec2& out) const;
    void SetContentPosition(Vec2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 60;
    Vec2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

// Turns a horizontal scroll view into pages (one per active child of the content, each as wide
// as the viewport): a released drag settles on the nearest page, or the next one after a flick.
class ScrollPager : public Component {
  public:
    Event<int, int> onPageChanged;  // from, to

    int pageCount() const;
    int currentPage() const { return page_; }
    void GoToPage(int page, bool animated = true);
    float snapDuration() const { return snapDuration_; }
    void setSnapDuration(float s) { snapDuration_ = std::max(0.0f, s); }
    // Release speed (canvas units per second) that moves on by a page.
    float flickSpeed() const { return flickSpeed_; }
    void setFlickSpeed(float s) { flickSpeed_ = std::max(0.0f, s); }
    bool isSnapping() const { return snapping_; }

    // Advances the snap by `seconds` (LateUpdate does this with real time).
    void Step(float seconds);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    class ScrollRect* scroll() const;
    void Released();
    float PagePosition(int page) const;
    int page_ = 0;
    float snapDuration_ = 0.25f;
    float flickSpeed_ = 600;
    bool snapping_ = false;
    float from_ = 0, to_ = 0, elapsed_ = 0;
    EventToken beginToken_ = 0, endToken_ = 0;
    Ref<ScrollRect> subscribed_;
};

}  // namespace eng
