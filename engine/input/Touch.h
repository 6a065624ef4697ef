#pragma once
// One finger on the screen as seen in the current frame.
#include "engine/core/Math.h"

namespace eng {

// Began and Ended/Canceled each last exactly one frame; in between a touch is Moved in frames in
// which it moved and Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;    // small, stable while the finger is down; reused afterwards
    Vec2 position;       // screen pixels, origin top-left, y down
    Vec2 startPosition;  // where the finger went down
    Vec2 deltaPosition;  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
