#pragma once
// A named object in the scene: tag, layer, active flag, a Transform and any number of components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Layers.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"

namespace eng {

// Data an engine module keeps next to an object (the UI's cached component lists), owned by it.
class ObjectExtension {
  public:
    virtual ~ObjectExtension() = default;
};

class GameObject : public Object {
  public:
    // Objects made per shot come and go all the time: their lists take recycled memory.
    using ComponentList =
        std::vector<std::shared_ptr<Component>, pool::Allocator<std::shared_ptr<Component>>>;

    // Creates a live object in the current scene (use this, not the constructor).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    GameObject(std::string name);
    ~GameObject() override;
    // An empty string with room, from the names of destroyed objects: names of objects made per
    // shot ("ArrowImpact(Clone)") are too long to be kept inside a string.
    static std::string NameBuffer();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept up to date by SetActive and re-parenting, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = pool::MakeShared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        }
        return out;
    }
    // Self first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    // Bumped whenever a component is added or removed, so caches of the list know to refresh.
    uint32_t componentsVersion() const { return componentsVersion_; }
    // Whether a component here may still take the per-step Stay hook of the kind (collision or
    // trigger): false once a delivery found none that has one and the components did not change
    // since. Touching pairs skip such objects (the physics notes what it found).
    bool MayTakeStayHooks(bool trigger) const {
        const StayHooksSeen& seen = stayHooksSeen_[trigger ? 1 : 0];
        return seen.any || seen.version != componentsVersion_;
    }
    void NoteStayHooks(bool trigger, bool any) const {
        stayHooksSeen_[trigger ? 1 : 0] = {componentsVersion_, any};
    }
    ObjectExtension* extension() const { return extension_.get(); }
    void setExtension(std::unique_ptr<ObjectExtension> extension) const {
        extension_ = std::move(extension);
    }

    // Told about every change of an object's place in the tree, its activation or its
    // components (enabled ones included); the UI marks the layout it belongs to as changed.
    // One listener; null for none.
    using HierarchyListener = void (*)(GameObject&);
    static void SetHierarchyListener(HierarchyListener listener) { listener_ = listener; }
    void NotifyHierarchyChanged() {
        if (listener_) listener_(*this);
    }

    // Kept alive when another scene loads.
    bool keepAcrossScenes() const { return keepAcrossScenes_; }

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    void Attach(std::shared_ptr<Component> component);
    void PropagateActivation(bool becameActive);
    void ForgetStayHooks() const { stayHooksSeen_[0].any = stayHooksSeen_[1].any = true; }
    // Recomputes the cached activeInHierarchy of this subtree from the parent's.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        }
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossScenes_ = false;
    bool awaitingAwake_ = false;
    bool removed_ = false;  // destroyed; dropped from the registry at the next compaction
    uint64_t serial_ = 0;   // registration order, for the passes' visiting order
    uint32_t componentsVersion_ = 0;
    struct StayHooksSeen {
        uint32_t version = UINT32_MAX;  // of the component list it was seen for
        bool any = true;
    };
    mutable StayHooksSeen stayHooksSeen_[2];  // collision, trigger
    Transform* transform_ = nullptr;
    ComponentList components_;
    mutable std::unique_ptr<ObjectExtension> extension_;
    static inline HierarchyListener listener_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace eng
