/*
 * Drains SDL's queue on each Pump and turns the events the engine knows into InputEvents, in the
 * order they arrived. Each event goes to the raw listeners first and then to Translate, which
 * appends at most one InputEvent to the output. Finger and mouse positions both go through Map, so
 * they end up in the same coordinate space. Events that SDL synthesises from the other device are
 * dropped, so a single touch or click is not reported twice.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>

namespace eng {

// Letters, digits and function keys are mapped by distance from the start of their range, so
// SDLK_c becomes Key::A + 2. This needs those runs in Key to stay consecutive and in the same
// order. Anything not listed gives Key::Unknown, which Translate drops.
Key KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        // The keypad's Enter shares a Key with the main one, as its plus and minus do below, so
        // the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        // Android's Back button arrives as this keycode.
        case SDLK_AC_BACK:
            return Key::AcBack;
        default:
            return Key::Unknown;
    }
}

namespace {

// SDL counts left, middle, right from 1, while the engine uses 0 left, 1 right, 2 middle, so
// subtracting one would swap right and middle. Other buttons give -1, which the caller must check
// for.
int ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// On some platforms SDL lists a touch device only once it has been used, so a count of 0 here is
// not final: Translate sets the flag at the first real touch.
SdlInputSource::SdlInputSource(SDL_Window* window)
    : window_(window), touchScreen_(SDL_GetNumTouchDevices() > 0) {}

// Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
// listener.
int SdlInputSource::AddRawListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back({++lastListener_, std::move(listener)});
    return lastListener_;
}

void SdlInputSource::RemoveRawListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SdlInputSource::Pump(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Works on a copy so that a listener may add or remove listeners while it runs; changing
        // the vector being looped over would invalidate the loop. One removed during an event may
        // still receive that event, and one added hears from the next event on.
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) listener(event);
        // Runs after the listeners, so a listener that changes the window or the point mapper
        // affects the translation of this same event.
        Translate(event, out);
    }
}

// SDL gives finger positions as fractions of the window, so (0.5, 0.25) in an 800 by 600 window
// becomes (400, 150) before mapping. The window size is in the same units as mouse positions,
// which lets one mapper serve both.
Vec2 SdlInputSource::FingerPoint(const SDL_TouchFingerEvent& finger) const {
    SDL_Window* window = window_ ? window_ : SDL_GetWindowFromID(finger.windowID);
    // The last resort is the window under the mouse. If there is none either, the size stays 0 and
    // the point passed to Map is (0, 0).
    if (!window) window = SDL_GetMouseFocus();
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return Map({finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)});
}

void SdlInputSource::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes up from the mouse: the mouse is handled as itself.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            touchScreen_ = true;
            InputEventType type = e.type == SDL_FINGERDOWN     ? InputEventType::FingerDown
                                  : e.type == SDL_FINGERMOTION ? InputEventType::FingerMove
                                                               : InputEventType::FingerUp;
            // Finger ids are per touch device; fold the device in so two devices never clash.
            auto key = static_cast<int64_t>(static_cast<uint64_t>(e.tfinger.fingerId) * 31u +
                                            static_cast<uint64_t>(e.tfinger.touchId));
            // Finger 2 on device 5 gets the key 2 * 31 + 5 = 67. The sum is done unsigned because
            // large ids may wrap, which would be undefined for signed numbers.
            out.push_back(InputEvent::Finger(type, key, FingerPoint(e.tfinger)));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a touch seen as the mouse
            int button = ButtonFromSdl(e.button.button);
            // Side buttons have no engine number and are dropped.
            if (button < 0) return;
            out.push_back(InputEvent::Mouse(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp,
                button, Map({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(InputEvent::Mouse(
                InputEventType::MouseMove, 0,
                Map({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})));
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With flipped (natural) scrolling SDL reports the opposite sign, so a preciseY of 1.5
            // becomes -1.5 here. The amount is not a point and does not go through Map.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.push_back(InputEvent::Mouse(InputEventType::MouseWheel, 0,
                                            {e.wheel.preciseX * sign, e.wheel.preciseY * sign}));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-down events; dropping them leaves one KeyDown per
            // press.
            if (e.key.repeat) return;
            Key key = KeyFromSdl(e.key.keysym.sym);
            if (key == Key::Unknown) return;
            out.push_back(InputEvent::KeyEvent(
                e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, key));
            return;
        }
        // Typed text comes separately from the key events, so one key press can produce both a
        // KeyDown and a text event. Repeats of a held key are not filtered here.
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::TextEvent(e.text.text));
            return;
        case SDL_QUIT:
            out.push_back(InputEvent::App(InputEventType::QuitRequested));
            return;
        // The system ending the app and the user quitting look the same to the game.
        case SDL_APP_TERMINATING:
            out.push_back(InputEvent::App(InputEventType::QuitRequested));
            return;
        case SDL_APP_LOWMEMORY:
            out.push_back(InputEvent::App(InputEventType::LowMemory));
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(InputEvent::App(InputEventType::WillEnterBackground));
            return;
        case SDL_APP_DIDENTERBACKGROUND:
            out.push_back(InputEvent::App(InputEventType::DidEnterBackground));
            return;
        case SDL_APP_WILLENTERFOREGROUND:
            out.push_back(InputEvent::App(InputEventType::WillEnterForeground));
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(InputEvent::App(InputEventType::DidEnterForeground));
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back(InputEvent::App(InputEventType::WindowMinimized));
                    return;
                // Showing and maximising count as restoring too, so WindowRestored can arrive
                // without a WindowMinimized before it.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    out.push_back(InputEvent::App(InputEventType::WindowRestored));
                    return;
                // SDL sends this for every size change, whether made by the user or by the
                // program, while SDL_WINDOWEVENT_RESIZED covers only outside changes. The new size
                // is in window units and is not mapped.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.push_back(InputEvent::App(
                        InputEventType::WindowResized,
                        {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)}));
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(InputEvent::App(InputEventType::FocusGained));
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back(InputEvent::App(InputEventType::FocusLost));
                    return;
                // SDL may also send SDL_QUIT when the last window closes, so one click on the
                // close button can give two QuitRequested events.
                case SDL_WINDOWEVENT_CLOSE:
                    out.push_back(InputEvent::App(InputEventType::QuitRequested));
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}

}  // namespace eng
