#pragma once
// Behaviour attached to a GameObject. The frame loop calls the hooks:
//   Awake (once, when first active), OnEnable, Start (once, before the first Update), Update,
//   FixedUpdate (every physics step), LateUpdate (after all Updates), OnDisable, OnDestroy,
//   and the physics contact and trigger hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // Routines run by the frame loop on this component; they end when its object is deactivated
    // or destroyed.
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  protected:
    // The base Update, FixedUpdate and LateUpdate tell the world that this component has none
    // of its own, so that pass stops visiting it: an override must not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    // Physics hooks; the physics service calls them after its step. The base Stay hooks, like
    // the base Update, tell the physics this component has none of its own (touching pairs call
    // them every step), so it is not called again: an override must not call them.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&);
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&);
    virtual void OnTriggerExit2D(Collider2D&) {}
    // False once the base hook was found to be this component's own, and while it is idle.
    bool hasCollisionStay() const { return (noStayHooks_ & (kNoCollisionStay | kIdleStay)) == 0; }
    bool hasTriggerStay() const { return (noStayHooks_ & (kNoTriggerStay | kIdleStay)) == 0; }

  protected:
    // For a component whose Stay hooks do nothing for a while (a weapon that is not armed):
    // while it is idle, touching pairs do not call them.
    void SetStayHooksIdle(bool idle);

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyedCalled_ = false;
    // Awoken and not started, but left out of the start pass while it cannot start (its object
    // inactive or itself disabled); activation and enabling put it back.
    bool startParked_ = false;
    // Which per-frame passes still visit this component (World's pass bits); cleared by the base
    // hooks above.
    uint8_t passes_ = 0;
    static constexpr uint8_t kNoCollisionStay = 1, kNoTriggerStay = 2, kIdleStay = 4;
    uint8_t noStayHooks_ = 0;
    uint64_t serial_ = 0;  // attach order, for the passes' visiting order
};

}  // namespace eng
