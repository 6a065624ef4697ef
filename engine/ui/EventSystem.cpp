/*
 * Turns per-frame pointer state into handler calls through one shared State that tracks a press
 * until its release. BeginPress raycasts once and stores the target and handlers found, Move
 * promotes the press to a drag, and EndPress sends up, then either end-drag or click, and clears
 * the press. The stored drag handler keeps receiving the gesture even when the pointer leaves its
 * element. ProcessPointer drives the three in that order and also closes a press that was cut
 * short. Scrolling takes a separate path that leaves the press alone.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

struct State {
    bool enabled = true;
    float dragThreshold = 20;
    bool pressActive = false;
    bool pressOverUI = false;
    bool dragging = false;
    int pointerId = 0;
    Vec2 pressPosition, lastPosition;
    Ref<GameObject> pressTarget;
    Ref<Component> downHandler, clickHandler, dragHandler;
    Ref<GameObject> selected;
};

State& S() {
    static State state;
    return state;
}

bool Live(const Component& c) {
    return !c.IsDestroyPending() && c.isActiveAndEnabled();
}

// Returns the Component rather than the I, so the result can be kept in a Ref<Component>; callers
// cast it back.
template <class I>
Component* FindOn(GameObject& object) {
    for (auto& c : object.components()) {
        if (Live(*c) && dynamic_cast<I*>(c.get())) return c.get();
    }
    return nullptr;
}

// The first component implementing I on `from` or its ancestors.
template <class I>
Component* Find(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (Component* c = FindOn<I>(t->gameObject())) return c;
    }
    return nullptr;
}

// Checks again at the time of the call, because a handler found at press may have been disabled or
// marked for destruction since.
template <class I>
I* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && Live(*c) ? dynamic_cast<I*>(c) : nullptr;
}

// The delta is measured from lastPosition, so the data must be built before Move updates that
// field.
PointerEventData MakeData(const State& s, Vec2 position) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = s.pressPosition;
    data.delta = position - s.lastPosition;
    data.pointerId = s.pointerId;
    data.pressTarget = s.pressTarget.Get();
    data.dragging = s.dragging;
    return data;
}

GameObject* HitObject(Vec2 screen) {
    auto hit = UISystem::Raycast(screen);
    return hit ? &hit->graphic->gameObject() : nullptr;
}

void BeginPress(const PointerState& p) {
    State& s = S();
    UISystem::Prepare();  // hit the layout as it stands now, even before the first draw
    GameObject* target = HitObject(p.position);
    s.pressActive = true;
    s.pressOverUI = target != nullptr;
    s.dragging = false;
    s.pointerId = p.pointerId;
    s.pressPosition = s.lastPosition = p.position;
    s.pressTarget = target;
    s.downHandler = Find<IPointerDownHandler>(target);
    s.clickHandler = Find<IPointerClickHandler>(target);
    s.dragHandler = Find<IDragHandler>(target);
    // Pressing where no ancestor handles deselection passes null, which clears the current
    // selection.
    Component* selectable = Find<IDeselectHandler>(target);
    EventSystem::SetSelected(selectable ? &selectable->gameObject() : nullptr);
    if (Component* drag = s.dragHandler.Get()) {
        if (Component* init = FindOn<IInitializePotentialDragHandler>(drag->gameObject())) {
            dynamic_cast<IInitializePotentialDragHandler*>(init)->OnInitializePotentialDrag(
                MakeData(s, p.position));
        }
    }
    if (auto* h = As<IPointerDownHandler>(s.downHandler)) h->OnPointerDown(MakeData(s, p.position));
}

void Move(Vec2 position) {
    State& s = S();
    if (!s.pressActive) return;
    // A release frame can call this twice with the same position; the second call stops here.
    if (position == s.lastPosition) return;
    // Without a drag handler a press never becomes a drag, so it can wander and still click. With
    // threshold 20 and a press at x 100, a move to 115 does nothing; one to 125 starts the drag
    // and reports a delta of 10, because lastPosition was already 115.
    if (!s.dragging && s.dragHandler &&
        Vec2::Distance(position, s.pressPosition) >= s.dragThreshold) {
        s.dragging = true;
        if (Component* c = s.dragHandler.Get()) {
            if (Component* begin = FindOn<IBeginDragHandler>(c->gameObject())) {
                dynamic_cast<IBeginDragHandler*>(begin)->OnBeginDrag(MakeData(s, position));
            }
        }
    }
    if (s.dragging) {
        if (auto* h = As<IDragHandler>(s.dragHandler)) h->OnDrag(MakeData(s, position));
    }
    s.lastPosition = position;
}

// The up handler is looked up from the press target, not the release point. pressOverUI is left as
// it is, so IsPointerOverGameObject still reports a UI press during the release frame.
void EndPress(Vec2 position, bool canClick) {
    State& s = S();
    PointerEventData data = MakeData(s, position);
    if (GameObject* target = s.pressTarget.Get()) {
        if (Component* up = Find<IPointerUpHandler>(target)) {
            dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(data);
        }
    }
    if (s.dragging) {
        if (Component* c = s.dragHandler.Get()) {
            if (Component* end = FindOn<IEndDragHandler>(c->gameObject())) {
                dynamic_cast<IEndDragHandler*>(end)->OnEndDrag(data);
            }
        }
    } else if (canClick && s.clickHandler) {
        UISystem::Prepare();
        // Compares click handlers, not hit objects: pressing a button's label and releasing on its
        // icon still clicks, as both lead to the same ancestor.
        Component* now = Find<IPointerClickHandler>(HitObject(position));
        if (now && now == s.clickHandler.Get()) {
            if (auto* h = As<IPointerClickHandler>(s.clickHandler)) h->OnPointerClick(data);
        }
    }
    s.pressActive = false;
    s.dragging = false;
    s.pressTarget.Reset();
    s.downHandler.Reset();
    s.clickHandler.Reset();
    s.dragHandler.Reset();
}

}  // namespace

void EventSystem::Process() {
    ProcessPointer(Input::primaryPointer());
    Vec2 wheel = Input::mouseScrollDelta();
    if (wheel != Vec2{}) ProcessScroll(Input::mousePosition(), wheel);
}

void EventSystem::ProcessPointer(const PointerState& p) {
    State& s = S();
    if (!s.pressActive) s.pressOverUI = false;  // the release frame has passed
    if (!s.enabled) {
        // Cutting a press short still sends up and end-drag, so handlers can undo their pressed
        // state, but never a click.
        if (s.pressActive) EndPress(p.position, false);
        s.pressOverUI = false;
        return;
    }
    if (p.pressed) {
        if (s.pressActive) EndPress(s.lastPosition, false);  // a release we never saw
        BeginPress(p);
    } else if (s.pressActive && (p.held || p.released)) {
        Move(p.position);
    }
    if (p.released && s.pressActive) {
        Move(p.position);
        EndPress(p.position, !p.canceled);
    }
}

void EventSystem::ProcessScroll(Vec2 screen, Vec2 wheel) {
    if (!S().enabled) return;
    GameObject* target = HitObject(screen);
    if (Component* c = Find<IScrollHandler>(target)) {
        PointerEventData data;
        data.position = screen;
        data.scrollDelta = wheel;
        dynamic_cast<IScrollHandler*>(c)->OnScroll(data);
    }
}

bool EventSystem::IsPointerOverGameObject() {
    return S().pressOverUI;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
    return UISystem::Raycast(screen).has_value();
}

bool EventSystem::enabled() {
    return S().enabled;
}
void EventSystem::setEnabled(bool enabled) {
    S().enabled = enabled;
}
float EventSystem::dragThreshold() {
    return S().dragThreshold;
}
void EventSystem::setDragThreshold(float pixels) {
    S().dragThreshold = std::max(0.0f, pixels);
}

GameObject* EventSystem::currentSelected() {
    return S().selected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    State& s = S();
    GameObject* previous = s.selected.Get();
    if (previous == object) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection and a repeated
    // SetSelected for it returns early.
    s.selected = object;
    if (previous) {
        for (auto& c : previous->components()) {
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get())) h->OnDeselect();
        }
    }
}

GameObject* EventSystem::pressedObject() {
    return S().pressTarget.Get();
}
bool EventSystem::dragging() {
    return S().dragging;
}

// Drops the press and selection without calling up, end-drag or deselect handlers; the enabled
// flag and drag threshold survive.
void EventSystem::Reset() {
    State& s = S();
    bool enabled = s.enabled;
    float threshold = s.dragThreshold;
    s = State{};
    s.enabled = enabled;
    s.dragThreshold = threshold;
}

}  // namespace eng
