#pragma once
// What UI components implement to receive the pointer (touch or mouse). The event system finds,
// for each kind, the first enabled component implementing it on the element hit or on its
// ancestors, so a button inside a scroll list takes the tap while the list takes the drag.
#include "engine/core/Math.h"

namespace eng {

class GameObject;

struct PointerEventData {
    Vec2 position;       // screen pixels, top-left origin
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event
    Vec2 scrollDelta;    // wheel (scroll events)
    int pointerId = 0;
    GameObject* pressTarget = nullptr;  // the element the press hit
    bool dragging = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// A press and release on the same element without a drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// Told on press when this element would take a drag (a scroll view stops gliding).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
// Having this is what makes an element draggable.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};
// Told when the event system's selection (the focused text field) leaves this element.
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace eng
