#pragma once
// Application lifecycle and window events, raised during Input::Poll in the order they arrived.
// The runtime listens to them to stop, flush the store, pause the music or stop drawing.
#include "engine/core/Event.h"

namespace eng {

class AppEvents {
  public:
    static Event<>& OnQuitRequested();
    static Event<>& OnWillEnterBackground();  // the last safe moment to save on a phone
    static Event<>& OnDidEnterBackground();
    static Event<>& OnWillEnterForeground();
    static Event<>& OnDidEnterForeground();
    static Event<>& OnLowMemory();
    static Event<bool>& OnMinimizedChanged();
    static Event<bool>& OnFocusChanged();
    static Event<int, int>& OnWindowResized();
    // Raised when the app stops (true) or starts again (false) being shown: entering the background
    // or minimising pauses, coming back from both resumes. Raised once per change.
    static Event<bool>& OnApplicationPause();

    static bool quitRequested();
    static bool inBackground();
    static bool minimized();
    static bool focused();
    static bool paused() { return inBackground() || minimized(); }

    // Clears the state flags and every subscriber (tests).
    static void Reset();

    // Input::Poll only: updates the flags and raises the matching event.
    static void Dispatch(const struct InputEvent& event);
};

}  // namespace eng
