/*
 * Rebuilds the frame's touch, mouse, key, text and pointer state from a queue of raw events, kept
 * in one static that the getters read. Poll clears the one-frame flags, gathers postponed events
 * first, then those of the sources, then injected ones, and passes them through Apply in that
 * order. An event whose effect would hide a press or release of the same frame goes back to the
 * postponed list, and later events of its stream follow it. The mouse can run through the same
 * finger code under a reserved key.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <set>

#include "engine/input/AppEvents.h"

namespace eng {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

namespace {

// The finger key under which the mouse poses as a touch; no real source uses it.
constexpr int64_t kMouseFingerKey = std::numeric_limits<int64_t>::min();

// The source's key may be any number and stays internal; readers see the small fingerId inside
// touch.
struct ActiveTouch {
    int64_t key = 0;
    Touch touch;
};

// held lasts across frames, while down, up and wheel describe one frame and are cleared at the
// start of Poll.
struct MouseState {
    Vec2 position;
    bool held[kMouseButtonCount] = {};
    bool down[kMouseButtonCount] = {};
    bool up[kMouseButtonCount] = {};
    Vec2 wheel;
};

// What was postponed to the next frame during one Poll. Once one event of a finger, the mouse or a
// key is postponed, every later event of the same stream follows it, so order is kept.
struct Deferral {
    std::set<int64_t> fingers;
    // One flag for the whole mouse: a left release that waits also holds back later moves, wheel
    // steps and other buttons.
    bool mouse = false;
    std::bitset<kKeyCount> keys;
    // Text typed after an editing key (Backspace, Return, Escape) waits for the next frame, so a
    // text field that reads the frame's text before its keys still edits in the order typed.
    bool text = false;
};

bool EditsText(Key key) {
    return key == Key::Backspace || key == Key::Return || key == Key::Escape;
}

struct State {
    std::vector<std::shared_ptr<InputSource>> sources;
    std::vector<InputEvent> injected;
    std::vector<InputEvent> deferred;
    std::vector<InputEvent> events;  // this frame's, kept for its capacity
    std::vector<std::shared_ptr<InputSource>> pumping;
    int eventCount = 0;
    std::vector<ActiveTouch> active;
    std::vector<Touch> touches;
    MouseState mouse;
    std::bitset<kKeyCount> keyHeld, keyDown, keyUp;
    std::string text;
    std::vector<PointerEvent> pointer;
    MouseAsTouch mode = MouseAsTouch::WhenNoTouchScreen;
    bool touchScreen = false;
};

State& S() {
    static State state;
    return state;
}

bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool MouseIsTouch() {
    const State& s = S();
    return s.mode == MouseAsTouch::Always ||
           (s.mode == MouseAsTouch::WhenNoTouchScreen && !s.touchScreen);
}

ActiveTouch* FindTouch(int64_t key) {
    for (auto& t : S().active) {
        if (t.key == key) return &t;
    }
    return nullptr;
}

// Picks the lowest id not in use: with 0 and 2 active it returns 1. A touch in its Ended frame
// still counts as using its id.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = std::any_of(S().active.begin(), S().active.end(),
                                [id](const ActiveTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

// A finger event that would hide a phase (a release in the press frame, a new press in the release
// frame) waits for the next frame, so Began and Ended are each seen for exactly one frame.
bool FingerMustWait(InputEventType type, int64_t key) {
    // A tap delivered whole in one Poll shows Began in that frame; its release is retried in the
    // next, where the phase is Stationary, and gives Ended. A move in between keeps Began, so the
    // release still waits.
    const ActiveTouch* t = FindTouch(key);
    if (!t) return false;
    switch (type) {
        case InputEventType::FingerDown:
            return Finished(t->touch.phase);
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel:
            return t->touch.phase == TouchPhase::Began;
        default:
            return false;
    }
}

void ApplyFinger(InputEventType type, int64_t key, Vec2 position) {
    State& s = S();
    ActiveTouch* t = FindTouch(key);
    switch (type) {
        case InputEventType::FingerDown: {
            if (t) {  // a repeated press of a finger already down: treat it as a move
                if (!Finished(t->touch.phase))
                    ApplyFinger(InputEventType::FingerMove, key, position);
                return;
            }
            ActiveTouch added;
            added.key = key;
            added.touch.fingerId = FreeFingerId();
            added.touch.position = added.touch.startPosition = position;
            added.touch.phase = TouchPhase::Began;
            s.active.push_back(added);
            s.pointer.push_back({PointerEventType::Down, added.touch.fingerId, position});
            return;
        }
        case InputEventType::FingerMove: {
            if (!t || Finished(t->touch.phase)) return;  // a stray move without a press
            // Sums the steps of a frame: 10 to 14 to 20 gives 4 + 6 = 10. It must precede the
            // position update, or the step would be zero.
            t->touch.deltaPosition += position - t->touch.position;
            t->touch.position = position;
            if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            s.pointer.push_back({PointerEventType::Move, t->touch.fingerId, position});
            return;
        }
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel: {
            // A release without a live press is dropped, so it adds no pointer event either.
            if (!t || Finished(t->touch.phase)) return;
            bool cancel = type == InputEventType::FingerCancel;
            t->touch.deltaPosition += position - t->touch.position;
            t->touch.position = position;
            t->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            s.pointer.push_back({cancel ? PointerEventType::Cancel : PointerEventType::Up,
                                 t->touch.fingerId, position});
            return;
        }
        default:
            return;
    }
}

// Returns false when the event has to wait for the next frame.
bool ApplyMouse(const InputEvent& e) {
    State& s = S();
    MouseState& m = s.mouse;
    const bool asTouch = MouseIsTouch();
    const int b = static_cast<int>(e.id);
    switch (e.type) {
        case InputEventType::MouseMove:
            m.position = e.position;
            // Without the left button a move is plain hovering: it updates the position but yields
            // no touch and no pointer event.
            if (m.held[0]) {
                if (asTouch) {
                    ApplyFinger(InputEventType::FingerMove, kMouseFingerKey, e.position);
                } else {
                    s.pointer.push_back({PointerEventType::Move, kMousePointerId, e.position});
                }
            }
            return true;
        case InputEventType::MouseWheel:
            m.wheel += e.position;
            return true;
        case InputEventType::MouseDown:
            // Counts as handled, because returning false would queue an unusable button again in
            // every Poll.
            if (b < 0 || b >= kMouseButtonCount) return true;
            // The checks that can postpone come before any change, so a waiting press leaves no
            // half-applied state.
            if (m.up[b]) return false;
            if (b == 0 && asTouch && FingerMustWait(InputEventType::FingerDown, kMouseFingerKey))
                return false;
            m.position = e.position;
            if (m.held[b]) return true;
            m.held[b] = m.down[b] = true;
            if (b == 0) {
                if (asTouch) {
                    ApplyFinger(InputEventType::FingerDown, kMouseFingerKey, e.position);
                } else {
                    s.pointer.push_back({PointerEventType::Down, kMousePointerId, e.position});
                }
            }
            return true;
        case InputEventType::MouseUp:
            if (b < 0 || b >= kMouseButtonCount) return true;
            // Press and release in one Poll: down is seen this frame, and up is set in the next
            // one, after Poll has cleared down.
            if (m.down[b]) return false;
            if (b == 0 && asTouch && FingerMustWait(InputEventType::FingerUp, kMouseFingerKey))
                return false;
            m.position = e.position;
            if (!m.held[b]) return true;
            m.held[b] = false;
            m.up[b] = true;
            if (b == 0) {
                // The press may have begun as a touch before the mode or the touch screen changed;
                // without this lookup that touch would never end.
                if (asTouch || FindTouch(kMouseFingerKey)) {
                    ApplyFinger(InputEventType::FingerUp, kMouseFingerKey, e.position);
                } else {
                    s.pointer.push_back({PointerEventType::Up, kMousePointerId, e.position});
                }
            }
            return true;
        default:
            return true;
    }
}

bool ApplyKey(const InputEvent& e) {
    State& s = S();
    const auto k = static_cast<size_t>(e.key);
    // Keys with no slot count as handled: this guards the bitsets and keeps such events out of the
    // postponed list.
    if (e.key == Key::Unknown || k >= static_cast<size_t>(kKeyCount)) return true;
    if (e.type == InputEventType::KeyDown) {
        if (s.keyUp[k]) return false;
        if (s.keyHeld[k]) return true;  // auto-repeat
        s.keyHeld[k] = s.keyDown[k] = true;
    } else {
        if (s.keyDown[k]) return false;
        if (!s.keyHeld[k]) return true;
        s.keyHeld[k] = false;
        s.keyUp[k] = true;
    }
    return true;
}

void Apply(const InputEvent& e, Deferral& deferral) {
    State& s = S();
    switch (e.type) {
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel:
            // The stream is checked first: a move after a postponed press would pass
            // FingerMustWait and be dropped on the ended touch.
            if (deferral.fingers.count(e.id) || FingerMustWait(e.type, e.id)) {
                deferral.fingers.insert(e.id);
                s.deferred.push_back(e);
                return;
            }
            ApplyFinger(e.type, e.id, e.position);
            return;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
        case InputEventType::MouseMove:
        case InputEventType::MouseWheel:
            if (deferral.mouse || !ApplyMouse(e)) {
                deferral.mouse = true;
                s.deferred.push_back(e);
            }
            return;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            auto k = static_cast<size_t>(e.key);
            bool known = k < static_cast<size_t>(kKeyCount);
            if ((known && deferral.keys[k]) || !ApplyKey(e)) {
                if (known) deferral.keys[k] = true;
                s.deferred.push_back(e);
            }
            // Set even if the key event itself was postponed. Typing "ab", Backspace, "c" in one
            // Poll gives "ab" with Backspace now and "c" next frame.
            if (e.type == InputEventType::KeyDown && EditsText(e.key)) deferral.text = true;
            return;
        }
        case InputEventType::Text:
            if (deferral.text) {
                s.deferred.push_back(e);
                return;
            }
            s.text += e.text;
            return;
        default:
            // Raised at once, in the midst of Poll's loop: handlers here still find the previous
            // frame's list in touches(), because it is copied after the loop.
            AppEvents::Dispatch(e);
            return;
    }
}

}  // namespace

void Input::Poll() {
    State& s = S();
    // Last frame's releases are gone; the rest stand still until an event moves them.
    std::erase_if(s.active, [](const ActiveTouch& t) { return Finished(t.touch.phase); });
    // Runs after the erase: the other way round, ended touches would turn Stationary and stay
    // forever.
    for (auto& t : s.active) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
    // Clearing these before events are applied is what lets a postponed press or release through
    // this time.
    for (int b = 0; b < kMouseButtonCount; ++b) s.mouse.down[b] = s.mouse.up[b] = false;
    s.mouse.wheel = {};
    s.keyDown.reset();
    s.keyUp.reset();
    s.text.clear();
    s.pointer.clear();

    // Buffers are swapped, not rebuilt, so a steady frame allocates nothing here.
    std::vector<InputEvent>& events = s.events;
    events.clear();
    // Postponed events go to the front, ahead of newer ones of the same stream, and deferred is
    // left empty for Apply to refill.
    std::swap(events, s.deferred);
    bool touchScreen = false;
    // Copy: a handler raised below may add or remove sources.
    s.pumping.assign(s.sources.begin(), s.sources.end());
    for (auto& source : s.pumping) {
        source->Pump(events);
        touchScreen = touchScreen || source->HasTouchScreen();
    }
    s.pumping.clear();
    // Set before Apply runs, since MouseIsTouch decides by it for this frame's mouse events.
    s.touchScreen = touchScreen;
    for (auto& e : s.injected) events.push_back(std::move(e));
    s.injected.clear();
    // A postponed event counts in both Polls: a key tapped within one gives 2, then 1.
    s.eventCount = static_cast<int>(events.size());

    Deferral deferral;
    // An Inject from a handler goes to injected, not to the vector walked here, so it waits for
    // the next Poll.
    for (const auto& e : events) Apply(e, deferral);

    s.touches.clear();
    for (const auto& t : s.active) s.touches.push_back(t.touch);
}

// Also returns the mouse mode to its default; AppEvents has its own state and its own Reset.
void Input::Reset() {
    State& s = S();
    s = State{};
}

void Input::AddSource(std::shared_ptr<InputSource> source) {
    // Poll calls sources without a null check, so null is refused here. Adding a source twice
    // pumps it twice.
    if (source) S().sources.push_back(std::move(source));
}

void Input::RemoveSource(const InputSource* source) {
    std::erase_if(S().sources, [source](const auto& s) { return s.get() == source; });
}

void Input::Inject(InputEvent event) {
    S().injected.push_back(std::move(event));
}

int Input::eventCount() {
    return S().eventCount;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[index];
}

// The next Poll overwrites this list in place, so a caller that needs it longer has to copy it.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::touchSupported() {
    return S().touchScreen;
}
void Input::setMouseAsTouch(MouseAsTouch mode) {
    S().mode = mode;
}
MouseAsTouch Input::mouseAsTouch() {
    return S().mode;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtonCount && S().mouse.held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtonCount && S().mouse.down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtonCount && S().mouse.up[button];
}
Vec2 Input::mousePosition() {
    return S().mouse.position;
}
Vec2 Input::mouseScrollDelta() {
    return S().mouse.wheel;
}

bool Input::GetKey(Key key) {
    // A negative value wraps to a huge size_t, so one comparison rejects both ends.
    auto k = static_cast<size_t>(key);
    return k < static_cast<size_t>(kKeyCount) && S().keyHeld[k];
}
bool Input::GetKeyDown(Key key) {
    auto k = static_cast<size_t>(key);
    return k < static_cast<size_t>(kKeyCount) && S().keyDown[k];
}
bool Input::GetKeyUp(Key key) {
    auto k = static_cast<size_t>(key);
    return k < static_cast<size_t>(kKeyCount) && S().keyUp[k];
}
bool Input::anyKeyDown() {
    return S().keyDown.any();
}
const std::string& Input::inputString() {
    return S().text;
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().pointer;
}

PointerState Input::primaryPointer() {
    const State& s = S();
    PointerState p;
    // Touches come first, and the front one is the finger down longest. After it lifts, the next
    // frame moves on to the next finger already down, under another pointerId and without pressed.
    if (!s.touches.empty()) {
        const Touch& t = s.touches.front();
        p.pointerId = t.fingerId;
        p.position = t.position;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = Finished(t.phase);
        p.canceled = t.phase == TouchPhase::Canceled;
        p.held = !p.released;
        return p;
    }
    p.pointerId = kMousePointerId;
    p.position = s.mouse.position;
    p.held = s.mouse.held[0];
    p.pressed = s.mouse.down[0];
    p.released = s.mouse.up[0];
    return p;
}

}  // namespace eng
