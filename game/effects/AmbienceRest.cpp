/*
 * Keeps one watcher in instance_ and turns the time since the last input into a resting flag.
 * Update and Stir both restart the quiet time and wake through SetResting, the one place that
 * changes the flag and raises the event.
 */
#include "game/effects/AmbienceRest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

namespace {

// Anything the player does with the game: fingers, mouse buttons or moves, keys, the wheel.
bool PlayerInputThisFrame() {
    const eng::Vec2 wheel = eng::Input::mouseScrollDelta();
    return !eng::Input::pointerEvents().empty() || eng::Input::touchCount() > 0 ||
           eng::Input::anyKeyDown() || wheel.x != 0 || wheel.y != 0;
}

}  // namespace

eng::Event<bool>& AmbienceRest::OnRestChanged() {
    // Built on first use and owned by no watcher, so pieces can subscribe before one exists.
    static eng::Event<bool> event;
    return event;
}

AmbienceRest* AmbienceRest::Instance() {
    return instance_.Get();
}

AmbienceRest* AmbienceRest::Ensure() {
    if (AmbienceRest* live = Instance()) return live;
    return eng::GameObject::Create("AmbienceRest")->AddComponent<AmbienceRest>();
}

bool AmbienceRest::Resting() {
    const AmbienceRest* live = Instance();
    return live && live->resting_;
}

void AmbienceRest::Stir() {
    AmbienceRest* live = Instance();
    if (!live) return;
    live->lastActivity_ = eng::Time::unscaledTime();
    live->SetResting(false);
}

void AmbienceRest::Awake() {
    // A second watcher removes its own object. Its OnDestroy then returns early, leaving the first
    // one's state alone.
    if (instance_.Alive() && instance_.Get() != this) {
        eng::World::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    lastActivity_ = eng::Time::unscaledTime();
}

void AmbienceRest::OnDestroy() {
    if (instance_.Get() != this) return;
    // Nothing must stay frozen by a watcher that is gone.
    SetResting(false);
    instance_.Reset();
}

void AmbienceRest::Update() {
    const double now = eng::Time::unscaledTime();
    if (PlayerInputThisFrame()) {
        lastActivity_ = now;
        SetResting(false);
        return;
    }
    if (!resting_ && now - lastActivity_ >= restSeconds) SetResting(true);
}

void AmbienceRest::SetResting(bool resting) {
    // Lets Update ask for false on every frame with input without raising the event each time.
    if (resting_ == resting) return;
    // Set before the event, so a listener that asks Resting() gets the new answer.
    resting_ = resting;
    OnRestChanged().Invoke(resting);
}

}  // namespace game
