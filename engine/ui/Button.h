#pragma once
// A tappable control: `onClick` runs on a tap (press and release on it without dragging) while it
// is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Acts as a tap (autoplay, keyboard shortcuts); ignored when not interactable or inactive.
    void Press();
};

}  // namespace eng
