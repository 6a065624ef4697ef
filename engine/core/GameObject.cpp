/*
 * Builds scene objects, attaches components and turns activation changes into Awake, OnEnable and
 * OnDisable calls. SetActive first refreshes the cached activeInHierarchy_ flags of the subtree,
 * then walks it to run the hooks. Attach runs the same hooks for one new component, or hands the
 * object to World while waking is deferred. The awoken_ and enabledCalled_ flags of a component
 * keep Awake to one call and OnEnable paired with OnDisable.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/SpareStrings.h"
#include "engine/core/World.h"

namespace eng {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = pool::MakeShared<GameObject>(std::move(name));
    GameObject* raw = object.get();
    World::Register(std::move(object));
    // The Transform goes on first, because parenting and the child walks dereference transform_.
    raw->AddComponent<Transform>();
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    spare_strings::Give(std::move(name_));
}

std::string GameObject::NameBuffer() {
    return spare_strings::Take();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Warning("GameObject '{}': layer {} is out of range", name_, layer);
        return;
    }
    layer_ = layer;
}

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Transform* child : transform_->children()) child->gameObject().setLayerRecursively(layer);
}

void GameObject::RefreshActiveInHierarchy() {
    // The parent's cached flag must already be right, so the refresh runs from the top down.
    const Transform* parent = transform_ ? transform_->parent() : nullptr;
    bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the subtree below follows from this node
    activeInHierarchy_ = active;
    if (active) {
        for (auto& c : components_) World::Unpark(*c);
    }
    if (!transform_) return;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // The subtree's flags are updated before the activation hooks run, so those read the new
    // state. Under an inactive parent only activeSelf_ changes and no hook runs.
    RefreshActiveInHierarchy();
    NotifyHierarchyChanged();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool becameActive) {
    if (!awaitingAwake_) {
        // Index loops: hooks may add components or children while we walk.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyedCalled_) continue;
            if (becameActive) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    World::AwaitStart(*c);
                    c->Awake();
                }
                if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                    // Set before the call, so if OnEnable deactivates the object, the flag is
                    // found set and OnDisable still runs.
                    c->enabledCalled_ = true;
                    c->OnEnable();
                }
            } else {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                Routines::StopAll(c);
            }
        }
    }
    // A hook may have changed activation again; only cascade while the state still holds.
    if (activeInHierarchy() != becameActive) return;
    auto children = transform_->children();
    for (Transform* child : children) {
        // A child switched off itself was inactive before and stays so; its subtree needs no
        // hooks.
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActivation(becameActive);
    }
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!transform_) {
        if (auto* t = dynamic_cast<Transform*>(c)) transform_ = t;
    }
    ++componentsVersion_;
    World::AddToPasses(*c);
    NotifyHierarchyChanged();
    if (awaitingAwake_ || World::Deferring()) {
        World::Defer(*this);
        return;
    }
    // On an inactive object Awake waits for PropagateActivation, when the object first becomes
    // active.
    if (!activeInHierarchy()) return;
    c->awoken_ = true;
    World::AwaitStart(*c);
    c->Awake();
    // Awake may have disabled, deactivated or destroyed the component, or already led to OnEnable
    // through SetActive.
    if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy() && !c->destroyedCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

}  // namespace eng
