#pragma once
// Per-frame input state: touches with phases, the mouse, the keyboard and a unified pointer for the
// UI. Input::Poll() runs once per frame (the runtime's input stage); everything else only reads and
// returns the same answers for the whole frame.
//
// Screen positions are pixels with the origin at the top-left and y pointing down.
//
// With no touch screen the left mouse button also poses as a touch (finger 0), so code that reads
// touches works with a mouse too; GetMouseButton* keep working either way.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
constexpr int kMouseButtonCount = 3;

enum class MouseAsTouch {
    Never,
    WhenNoTouchScreen,  // default: on a desktop the mouse drives the touch code
    Always,
};

enum class PointerEventType { Down, Move, Up, Cancel };

// One step of a pointer (finger or mouse) in this frame, in the order it happened.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;  // the touch's fingerId, or kMousePointerId for a mouse that is not a touch
    Vec2 position;
};
constexpr int kMousePointerId = -1;

// The primary pointer (first touch, else the left mouse button) summed up for this frame.
struct PointerState {
    bool held = false;      // down now (including the press frame)
    bool pressed = false;   // went down this frame
    bool released = false;  // went up (or was cancelled) this frame
    bool canceled = false;
    Vec2 position;
    int pointerId = kMousePointerId;
};

class Input {
  public:
    // --- frame ------------------------------------------------------------------------------
    // Collects the events of every source and of Inject, and rebuilds the frame's state.
    static void Poll();
    // Forgets every source, queued event and piece of state (tests, scene-independent restarts).
    static void Reset();

    // --- sources ----------------------------------------------------------------------------
    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const InputSource* source);
    // Queues an event for the next Poll (after the sources' events of that frame).
    static void Inject(InputEvent event);

    // --- touches ----------------------------------------------------------------------------
    // Events (touches, keys, window and app events) the last Poll handled; 0 on a quiet frame.
    static int eventCount();
    static int touchCount();
    // A copy of touch i in the order the fingers went down; a default touch for a bad index.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static void setMouseAsTouch(MouseAsTouch mode);
    static MouseAsTouch mouseAsTouch();

    // --- mouse ------------------------------------------------------------------------------
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static bool GetMouseButton(MouseButton b) { return GetMouseButton(static_cast<int>(b)); }
    static bool GetMouseButtonDown(MouseButton b) {
        return GetMouseButtonDown(static_cast<int>(b));
    }
    static bool GetMouseButtonUp(MouseButton b) { return GetMouseButtonUp(static_cast<int>(b)); }
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();  // y > 0 scrolls up

    // --- keyboard ---------------------------------------------------------------------------
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    // --- pointer (UI) -----------------------------------------------------------------------
    static const std::vector<PointerEvent>& pointerEvents();
    static PointerState primaryPointer();
};

}  // namespace eng
