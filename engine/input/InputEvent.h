#pragma once
// A raw input or application event, as delivered by a source (SDL, a script, a test). Input::Poll
// turns a frame's worth of them into per-frame state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

enum class InputEventType {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,
    QuitRequested,
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,
    WindowMinimized,
    WindowRestored,
    WindowResized,
    FocusGained,
    FocusLost,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    int64_t id = 0;  // finger key of the source (any value, stable per finger) or mouse button
    Vec2 position;   // screen pixels; for MouseWheel the scroll amount; for WindowResized the size
    Key key = Key::Unknown;
    std::string text;  // Text events

    static InputEvent Finger(InputEventType type, int64_t finger, Vec2 position) {
        InputEvent e;
        e.type = type;
        e.id = finger;
        e.position = position;
        return e;
    }
    static InputEvent Mouse(InputEventType type, int button, Vec2 position) {
        InputEvent e;
        e.type = type;
        e.id = button;
        e.position = position;
        return e;
    }
    static InputEvent KeyEvent(InputEventType type, Key key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent TextEvent(std::string text) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent App(InputEventType type, Vec2 value = {}) {
        InputEvent e;
        e.type = type;
        e.position = value;
        return e;
    }
};

// Where events come from. Input::Poll asks every registered source once per frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last call.
    virtual void Pump(std::vector<InputEvent>& out) = 0;
    // Whether the device behind this source has a touch screen (mouse then stops posing as touch).
    virtual bool HasTouchScreen() const { return false; }
};

}  // namespace eng
