#pragma once
// The registry of live objects: creation from templates, deferred destruction, lookups.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace eng {

// A named factory that builds an object tree onto a fresh root object.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class World {
  public:
    // --- creation -------------------------------------------------------------------------
    // Builds the template; the root is named template name + "(Clone)". Awake and OnEnable of the
    // whole tree run after it is built, so components can find their siblings in Awake.
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vec3 position = {},
                                   Quat rotation = Quat::Identity(), Transform* parent = nullptr);
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent);
    // Template registry by name.
    static void RegisterTemplate(ObjectTemplate objectTemplate);
    static const ObjectTemplate* FindTemplate(std::string_view name);
    static void ClearTemplates();

    // Runs `build` with Awake/OnEnable deferred until it returns (for scene and tree building).
    static void Batch(const std::function<void()>& build);

    // --- destruction ----------------------------------------------------------------------
    // Deferred to the end of the frame (or `delaySeconds` of scaled time later); safe from any
    // callback. Destroying an object destroys its children.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    // Runs now; for scene unloads and tests, never from inside a component callback.
    static void DestroyImmediate(GameObject* object);
    static void KeepAcrossScenes(GameObject* object);

    // --- lookups (live, non-pending objects) ----------------------------------------------
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static const std::vector<std::shared_ptr<GameObject>>& Objects();
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same list into `out` (emptied first), for callers that keep one and ask often.
    template <class T, class Alloc>
    static void FindObjectsOfType(std::vector<T*, Alloc>& out, bool includeInactive = false) {
        out.clear();
        ForEachObjectOfType<T>([&out](T* t) { out.push_back(t); }, includeInactive);
    }
    // Calls `fn` on each of them in the same order, with no list made. `fn` may return false to
    // stop. It must not create or destroy objects or components (end-of-frame Destroy is fine
    // only where visiting the rest as pending does not matter).
    template <class T, class F>
    static void ForEachObjectOfType(F&& fn, bool includeInactive = false) {
        const auto& objects = Objects();
        for (size_t i = 0; i < objects.size(); ++i) {
            const GameObject& object = *objects[i];
            if (object.IsDestroyPending()) continue;
            if (!includeInactive && !object.activeInHierarchy()) continue;
            for (auto& c : object.components()) {
                if (c->IsDestroyPending()) continue;
                auto* t = ComponentCast<T>(c.get());
                if (!t) continue;
                if constexpr (std::is_same_v<decltype(fn(t)), bool>) {
                    if (!fn(t)) return;
                } else {
                    fn(t);
                }
            }
        }
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObjectOfType<T>(
            [&found](T* t) {
                found = t;
                return false;
            },
            includeInactive);
        return found;
    }
    static size_t ObjectCount();

    // --- frame loop -----------------------------------------------------------------------
    static void RunStarts();
    static void RunUpdates();
    static void RunFixedUpdates();
    static void RunLateUpdates();
    static void FlushDestroyed();  // end of frame
    // Destroys every object (scene unload keeps the ones marked to keep unless `everything`).
    static void Clear(bool everything = true);

    // Raised just before an object's components get OnDestroy (physics drops its bodies here).
    static Event<GameObject&>& OnObjectDestroying();

  private:
    friend class GameObject;
    friend class Component;
    // The per-frame passes; a component is in a pass until it is found to have nothing for it.
    static constexpr uint8_t kStartPass = 1, kUpdatePass = 2, kFixedUpdatePass = 4,
                             kLateUpdatePass = 8;
    static void AddToPasses(Component& component);
    static void EnterPasses(Component& component);
    // Puts a component that was left out of the start pass back into it.
    static void Unpark(Component& component);
    static void AwaitStart(Component& component);
    static void RunPass(uint8_t bit);
    static void PurgePasses();
    static void Register(std::shared_ptr<GameObject> object);
    static void Awaken(GameObject& object);
    static bool Deferring();
    static void Defer(GameObject& object);
    static void DestroyNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    static void Compact();
    static void MarkPending(GameObject& object);
};

// Single-instance helper for managers and screens: the first registers as Instance, a second one
// destroys its own object.
template <class T>
class Singleton {
  public:
    static T* Instance() {
        if (!instance_.Alive()) instance_ = World::FindObjectOfType<T>();
        return instance_.Get();
    }
    static bool HasInstance() { return instance_.Alive(); }
    // Call from Awake. Returns false (and destroys `self`'s object) when another instance exists.
    static bool Claim(T* self, bool keepAcrossScenes = false) {
        if (instance_.Alive() && instance_.Get() != self) {
            World::Destroy(&self->gameObject());
            return false;
        }
        instance_ = self;
        if (keepAcrossScenes) World::KeepAcrossScenes(&self->gameObject());
        return true;
    }
    static void Release(T* self) {
        if (instance_.Get() == self) instance_.Reset();
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace eng
