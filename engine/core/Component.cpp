/*
 * Connects a component to its GameObject, World and Routines. Name, tag and transform queries go
 * to the object, routines start with this component as their owner, and the base frame and Stay
 * hooks record in bit flags that they were reached. SetEnabled pairs OnEnable with OnDisable
 * through enabledCalled_.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::Update() {
    passes_ &= ~World::kUpdatePass;
}

void Component::FixedUpdate() {
    passes_ &= ~World::kFixedUpdatePass;
}

void Component::OnCollisionStay2D(const Collision2D&) {
    noStayHooks_ |= kNoCollisionStay;
}

void Component::OnTriggerStay2D(Collider2D&) {
    noStayHooks_ |= kNoTriggerStay;
}

void Component::SetStayHooksIdle(bool idle) {
    if (((noStayHooks_ & kIdleStay) != 0) == idle) return;
    if (idle) {
        noStayHooks_ |= kIdleStay;
        return;
    }
    // Clears only the idle bit, so hooks already found to be the base ones stay marked.
    noStayHooks_ &= ~kIdleStay;
    // Its object may have been found to take no Stay hooks meanwhile.
    if (gameObject_) gameObject_->ForgetStayHooks();
}

void Component::LateUpdate() {
    passes_ &= ~World::kLateUpdatePass;
}

bool Component::isActiveAndEnabled() const {
    // A component without an object answers false here, whereas transform() and name() need one.
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) World::Unpark(*this);
    if (gameObject_) gameObject_->NotifyHierarchyChanged();
    // Before Awake or on an inactive object, only the flag changes and no hook runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so an OnEnable that disables its own component still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
    return Routines::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Routines::Stop(handle);
}

void Component::StopAllRoutines() {
    Routines::StopAll(this);
}

}  // namespace eng
