/*
 * Turns lifecycle and window events into status flags and callbacks, all kept in one
 * function-local static. Dispatch updates the flag first and then raises the specific event, so a
 * handler that asks for the state already gets the new value. The pause event is derived rather
 * than delivered: background-or-minimized is compared before and after an event, and a difference
 * is raised last.
 */
#include "engine/input/AppEvents.h"

#include "engine/input/InputEvent.h"

namespace eng {

namespace {

// The defaults describe an app that is visible and focused, so a first FocusGained or
// WindowRestored changes nothing and raises nothing.
struct AppState {
    Event<> quit, willBackground, didBackground, willForeground, didForeground, lowMemory;
    Event<bool> minimizedChanged, focusChanged, pause;
    Event<int, int> resized;
    bool quitRequested = false;
    bool background = false;
    bool minimized = false;
    bool focused = true;
};

AppState& A() {
    static AppState state;
    return state;
}

// Raises OnApplicationPause when the combined "not shown" state changed.
void AfterVisibilityChange(bool wasPaused) {
    // Minimizing and then entering the background gives true before and true after the second
    // event, so pause is raised just for the first.
    bool nowPaused = AppEvents::paused();
    if (nowPaused != wasPaused) A().pause.Invoke(nowPaused);
}

}  // namespace

Event<>& AppEvents::OnQuitRequested() {
    return A().quit;
}
Event<>& AppEvents::OnWillEnterBackground() {
    return A().willBackground;
}
Event<>& AppEvents::OnDidEnterBackground() {
    return A().didBackground;
}
Event<>& AppEvents::OnWillEnterForeground() {
    return A().willForeground;
}
Event<>& AppEvents::OnDidEnterForeground() {
    return A().didForeground;
}
Event<>& AppEvents::OnLowMemory() {
    return A().lowMemory;
}
Event<bool>& AppEvents::OnMinimizedChanged() {
    return A().minimizedChanged;
}
Event<bool>& AppEvents::OnFocusChanged() {
    return A().focusChanged;
}
Event<int, int>& AppEvents::OnWindowResized() {
    return A().resized;
}
Event<bool>& AppEvents::OnApplicationPause() {
    return A().pause;
}

bool AppEvents::quitRequested() {
    return A().quitRequested;
}
bool AppEvents::inBackground() {
    return A().background;
}
bool AppEvents::minimized() {
    return A().minimized;
}
bool AppEvents::focused() {
    return A().focused;
}

void AppEvents::Reset() {
    A() = AppState{};
}

void AppEvents::Dispatch(const InputEvent& event) {
    AppState& a = A();
    // Has to be read before the switch touches a flag; afterwards old and new would be equal and
    // pause would never be raised.
    const bool wasPaused = paused();
    switch (event.type) {
        case InputEventType::QuitRequested:
            a.quitRequested = true;
            a.quit.Invoke();
            break;
        case InputEventType::WillEnterBackground:
            // Flushing on "will" matters: a phone may kill the app without another word.
            a.background = true;
            a.willBackground.Invoke();
            AfterVisibilityChange(wasPaused);
            break;
        case InputEventType::DidEnterBackground:
            // Covers a source that sends no "will" event. After one that did, wasPaused is already
            // true and pause is not raised again.
            a.background = true;
            a.didBackground.Invoke();
            AfterVisibilityChange(wasPaused);
            break;
        case InputEventType::WillEnterForeground:
            // The background flag stays true until DidEnterForeground, so handlers here still see
            // the app as paused.
            a.willForeground.Invoke();
            break;
        case InputEventType::DidEnterForeground:
            a.background = false;
            a.didForeground.Invoke();
            AfterVisibilityChange(wasPaused);
            break;
        case InputEventType::LowMemory:
            a.lowMemory.Invoke();
            break;
        case InputEventType::WindowMinimized:
        case InputEventType::WindowRestored: {
            bool minimized = event.type == InputEventType::WindowMinimized;
            if (minimized == a.minimized) break;
            a.minimized = minimized;
            a.minimizedChanged.Invoke(minimized);
            AfterVisibilityChange(wasPaused);
            break;
        }
        case InputEventType::FocusGained:
        case InputEventType::FocusLost: {
            bool focused = event.type == InputEventType::FocusGained;
            // Focus takes no part in pausing: losing it raises focusChanged alone.
            if (focused == a.focused) break;
            a.focused = focused;
            a.focusChanged.Invoke(focused);
            break;
        }
        case InputEventType::WindowResized:
            a.resized.Invoke(static_cast<int>(event.position.x),
                             static_cast<int>(event.position.y));
            break;
        default:
            break;
    }
}

}  // namespace eng
