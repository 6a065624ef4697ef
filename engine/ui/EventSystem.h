#pragma once
// Routes the primary pointer to the UI once per frame (in the input stage, after the input
// module has polled): a press goes to the element on top (see UISystem::Raycast), moving past
// the drag threshold turns it into a drag of the nearest draggable ancestor, and a release on the
// same element without a drag is a click.
//
// Game code that reads touches for the world asks IsPointerOverGameObject() first, so a tap on
// the UI never also drags a ship.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

class GameObject;

class EventSystem {
  public:
    // Reads the input module's primary pointer (and wheel) and dispatches.
    static void Process();
    // Dispatches one frame of a pointer given directly (tests, other sources).
    static void ProcessPointer(const PointerState& pointer);
    static void ProcessScroll(Vec2 screen, Vec2 wheel);

    // The primary pointer is over a UI element that takes taps, or a press that began on the
    // UI is still going on (including the frame of its release).
    static bool IsPointerOverGameObject();
    // Whether a screen point is over a UI element that takes taps.
    static bool IsPointerOverUI(Vec2 screen);

    // While disabled no pointer reaches the UI (screen transitions).
    static bool enabled();
    static void setEnabled(bool enabled);
    // Pixels a pointer must travel before a press becomes a drag.
    static float dragThreshold();
    static void setDragThreshold(float pixels);

    // The focused element (a text field), if any.
    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);

    static GameObject* pressedObject();
    static bool dragging();
    // Forgets any press in progress and the selection.
    static void Reset();
};

}  // namespace eng
