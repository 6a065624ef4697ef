#include "engine/core/World.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/MoveOutIf.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct TimedDestroy {
    Ref<GameObject> object;
    double at;
};

// One per-frame pass: components in the order the frame visits them (objects by registration,
// then a object's components by attach order). Entries added while the pass runs are visited in
// the same pass when they sort after the one being visited, as with a walk over the registry.
struct PassEntry {
    uint64_t object;
    uint64_t component;
    Component* c;
    bool operator<(const PassEntry& o) const {
        return object != o.object ? object < o.object : component < o.component;
    }
};

class PassList {
  public:
    void Insert(const PassEntry& e) {
        if (items_.empty() || items_.back() < e) {
            items_.push_back(e);
            return;
        }
        auto it = std::upper_bound(items_.begin(), items_.end(), e);
        const ptrdiff_t at = it - items_.begin();
        items_.insert(it, e);
        if (running_ && at <= cursor_) ++cursor_;
    }
    template <class F>
    void Run(F&& f) {
        running_ = true;
        for (cursor_ = 0; cursor_ < static_cast<ptrdiff_t>(items_.size()); ++cursor_) {
            f(items_[static_cast<size_t>(cursor_)].c);
        }
        running_ = false;
    }
    // Keeps the entries `keep` accepts; a running pass goes on after the entry it was visiting.
    template <class Keep>
    void Compact(Keep&& keep) {
        ptrdiff_t kept = 0, cursor = -1;
        for (ptrdiff_t i = 0; i < static_cast<ptrdiff_t>(items_.size()); ++i) {
            if (keep(items_[static_cast<size_t>(i)].c)) {
                items_[static_cast<size_t>(kept++)] = items_[static_cast<size_t>(i)];
            }
            if (i == cursor_) cursor = kept - 1;
        }
        items_.resize(static_cast<size_t>(kept));
        if (running_) cursor_ = cursor;
    }

  private:
    std::vector<PassEntry> items_;
    ptrdiff_t cursor_ = 0;
    bool running_ = false;
};

// Vectors a call borrows and gives back with their storage, so destroying and creating objects
// frame after frame frees and allocates no lists. A nested call (a destruction hook destroying
// more) borrows its own.
template <class T>
class Scratch {
  public:
    class Lease {
      public:
        explicit Lease(Scratch& owner) : owner_(owner), v_(owner.Take()) {}
        ~Lease() { owner_.Give(std::move(v_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return v_; }
        std::vector<T>* operator->() { return &v_; }

      private:
        Scratch& owner_;
        std::vector<T> v_;
    };

  private:
    std::vector<T> Take() {
        if (free_.empty()) return {};
        std::vector<T> v = std::move(free_.back());
        free_.pop_back();
        return v;
    }
    void Give(std::vector<T>&& v) {
        v.clear();
        free_.push_back(std::move(v));
    }
    std::vector<std::vector<T>> free_;
};

struct WorldState {
    std::vector<std::shared_ptr<GameObject>> objects;
    PassList starts, updates, fixedUpdates, lateUpdates;
    uint64_t objectSerial = 0;
    uint64_t componentSerial = 0;
    bool passesHoldDestroyed = false;  // a destroyed component is still listed in a pass
    std::vector<Ref<GameObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
    std::vector<TimedDestroy> timed;
    std::vector<Ref<GameObject>> deferred;
    int deferDepth = 0;
    bool anyRemoved = false;
    std::map<std::string, ObjectTemplate, std::less<>> templates;
    Event<GameObject&> onDestroying;
    Scratch<GameObject*> nodes;
    Scratch<std::shared_ptr<GameObject>> heldObjects;
    Scratch<std::shared_ptr<Component>> heldComponents;
    Scratch<Ref<GameObject>> objectRefs;
    Scratch<Ref<Component>> componentRefs;
    Scratch<TimedDestroy> timedScratch;
};

template <class T>
using Lease = typename Scratch<T>::Lease;

WorldState& S() {
    static WorldState state;
    return state;
}

std::string CloneName(const ObjectTemplate& objectTemplate) {
    std::string name = GameObject::NameBuffer();
    name.append(objectTemplate.name).append("(Clone)");
    return name;
}

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

void World::MarkPending(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components()) c->destroyPending_ = true;
    for (Transform* child : object.transform().children()) MarkPending(child->gameObject());
}

// ---------------------------------------------------------------------------- creation

void World::Register(std::shared_ptr<GameObject> object) {
    object->serial_ = ++S().objectSerial;
    S().objects.push_back(std::move(object));
}

bool World::Deferring() {
    return S().deferDepth > 0;
}

void World::Defer(GameObject& object) {
    if (object.awaitingAwake_) return;
    object.awaitingAwake_ = true;
    S().deferred.emplace_back(&object);
}

void World::Awaken(GameObject& object) {
    object.awaitingAwake_ = false;
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    auto& comps = object.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->awoken_ || c->destroyedCalled_) continue;
        c->awoken_ = true;
        AwaitStart(*c);
        c->Awake();
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->enabled_ && c->awoken_ && !c->enabledCalled_ && !c->destroyedCalled_ &&
            object.activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
}

void World::Batch(const std::function<void()>& build) {
    WorldState& s = S();
    ++s.deferDepth;
    try {
        build();
    } catch (...) {
        --s.deferDepth;
        throw;
    }
    if (--s.deferDepth > 0) return;
    // Awake runs for the whole batch after it is built; objects made by those hooks are awakened
    // as they are created (the batch has closed).
    Lease<Ref<GameObject>> deferred(s.objectRefs);
    deferred->swap(s.deferred);
    for (auto& ref : *deferred) {
        if (GameObject* o = ref.Get()) Awaken(*o);
    }
}

GameObject* World::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation,
                               Transform* parent) {
    // One reference captured, so the batch's function keeps it inside (no heap call per shot).
    struct Call {
        const ObjectTemplate& objectTemplate;
        Vec3 position;
        Quat rotation;
        Transform* parent;
        GameObject* root = nullptr;
    } call{objectTemplate, position, rotation, parent};
    Batch([&call] {
        call.root = GameObject::Create(CloneName(call.objectTemplate), call.parent);
        call.root->transform().setPosition(call.position);
        call.root->transform().setRotation(call.rotation);
        if (call.objectTemplate.build) call.objectTemplate.build(*call.root);
    });
    return call.root;
}

GameObject* World::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    struct Call {
        const ObjectTemplate& objectTemplate;
        Transform* parent;
        GameObject* root = nullptr;
    } call{objectTemplate, parent};
    Batch([&call] {
        call.root = GameObject::Create(CloneName(call.objectTemplate), call.parent);
        if (call.objectTemplate.build) call.objectTemplate.build(*call.root);
    });
    return call.root;
}

void World::RegisterTemplate(ObjectTemplate objectTemplate) {
    std::string name = objectTemplate.name;
    S().templates[name] = std::move(objectTemplate);
}

const ObjectTemplate* World::FindTemplate(std::string_view name) {
    auto& t = S().templates;
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

void World::ClearTemplates() {
    S().templates.clear();
}

// ---------------------------------------------------------------------------- destruction

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->IsDestroyPending()) return;
    if (delaySeconds > 0) {
        S().timed.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
        return;
    }
    MarkPending(*object);
    S().pendingObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroyPending()) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    component->destroyPending_ = true;
    S().pendingComponents.emplace_back(component);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyedCalled_) return;
    c.destroyPending_ = true;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    Routines::StopAll(&c);
    c.destroyedCalled_ = true;
    S().passesHoldDestroyed = true;
    if (c.awoken_) c.OnDestroy();
}

void World::DestroyNow(GameObject& object) {
    WorldState& s = S();
    Lease<GameObject*> subtree(s.nodes);
    CollectSubtree(object, *subtree);
    MarkPending(object);
    // Keep every node alive until all hooks have run, whatever the hooks do.
    Lease<std::shared_ptr<GameObject>> keep(s.heldObjects);
    for (GameObject* o : *subtree)
        keep->push_back(std::static_pointer_cast<GameObject>(o->shared_from_this()));
    for (GameObject* o : *subtree) s.onDestroying.Invoke(*o);
    for (GameObject* o : *subtree) {
        // A copy: hooks may touch the list.
        Lease<std::shared_ptr<Component>> comps(s.heldComponents);
        comps->assign(o->components_.begin(), o->components_.end());
        for (auto& c : *comps) DestroyComponentNow(*c);
    }
    Transform& t = object.transform();
    if (Transform* parent = t.parent()) {
        object.NotifyHierarchyChanged();
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
        object.RefreshActiveInHierarchy();
    }
    for (GameObject* o : *subtree) o->removed_ = true;
    s.anyRemoved = true;
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroyNow(*object);
    Compact();
}

void World::Compact() {
    WorldState& s = S();
    if (!s.anyRemoved) return;
    s.anyRemoved = false;
    PurgePasses();  // before any component is freed
    // Move the removed ones out first so destructors run after the registry is consistent.
    Lease<std::shared_ptr<GameObject>> removed(s.heldObjects);
    auto& objects = s.objects;
    MoveOutIf(objects, *removed, [](const std::shared_ptr<GameObject>& o) { return o->removed_; });
    removed->clear();
}

void World::KeepAcrossScenes(GameObject* object) {
    if (!object) return;
    object->transform().root()->gameObject().keepAcrossScenes_ = true;
}

void World::FlushDestroyed() {
    WorldState& s = S();
    if (!s.timed.empty()) {
        const double now = Time::time();
        // The due ones in the order they were asked for; the rest stay, in order.
        Lease<TimedDestroy> ready(s.timedScratch);
        MoveOutIf(s.timed, *ready, [now](const TimedDestroy& d) { return d.at <= now; });
        for (auto& d : *ready) Destroy(d.object.Get());
    }
    // Destruction hooks may destroy more; loop until nothing is left. Removed components are
    // freed only once the passes no longer list them.
    Lease<std::shared_ptr<Component>> removedComponents(s.heldComponents);
    while (!s.pendingObjects.empty() || !s.pendingComponents.empty()) {
        Lease<Ref<Component>> comps(s.componentRefs);
        comps->swap(s.pendingComponents);
        for (auto& ref : *comps) {
            Component* c = ref.Get();
            if (!c) continue;
            DestroyComponentNow(*c);
            auto& list = c->gameObject().components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                removedComponents->push_back(std::move(*it));
                list.erase(it);
                ++c->gameObject().componentsVersion_;
                c->gameObject().NotifyHierarchyChanged();
            }
        }
        Lease<Ref<GameObject>> objects(s.objectRefs);
        objects->swap(s.pendingObjects);
        for (auto& ref : *objects) {
            GameObject* o = ref.Get();
            if (o && !o->removed_) DestroyNow(*o);
        }
    }
    PurgePasses();
    removedComponents->clear();
    Compact();
}

void World::Clear(bool everything) {
    WorldState& s = S();
    std::vector<GameObject*> roots;
    for (auto& o : s.objects) {
        if (o->removed_ || o->transform().parent()) continue;
        if (!everything && o->keepAcrossScenes_) continue;
        roots.push_back(o.get());
    }
    for (GameObject* root : roots) {
        if (!root->removed_) DestroyNow(*root);
    }
    if (everything) {
        s.timed.clear();
        s.deferred.clear();
    }
    FlushDestroyed();
}

Event<GameObject&>& World::OnObjectDestroying() {
    return S().onDestroying;
}

// ---------------------------------------------------------------------------- lookups

const std::vector<std::shared_ptr<GameObject>>& World::Objects() {
    return S().objects;
}

size_t World::ObjectCount() {
    size_t n = 0;
    for (auto& o : S().objects) n += o->removed_ ? 0 : 1;
    return n;
}

GameObject* World::Find(std::string_view name) {
    for (auto& o : S().objects) {
        if (!o->IsDestroyPending() && o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) {
    for (auto& o : S().objects) {
        if (!o->IsDestroyPending() && o->CompareTag(tag) && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : S().objects) {
        if (!o->IsDestroyPending() && o->CompareTag(tag) && o->activeInHierarchy())
            out.push_back(o.get());
    }
    return out;
}

// ---------------------------------------------------------------------------- frame loop

namespace {

bool Live(const Component& c, const GameObject& o) {
    return !o.IsDestroyPending() && o.activeInHierarchy() && !c.IsDestroyPending() && c.enabled();
}

}  // namespace

void World::RunStarts() {
    WorldState& s = S();
    bool changed = false;
    s.starts.Run([&](Component* c) {
        if (c->started_) return;
        if (!Live(*c, c->gameObject()) || !c->awoken_) {
            changed = true;  // parked below
            return;
        }
        c->started_ = true;
        changed = true;
        EnterPasses(*c);
        c->Start();
    });
    if (!changed) return;
    // Components that cannot start now (hidden screens built ahead) leave the pass instead of
    // being looked at every frame; activation or enabling puts them back in their place.
    s.starts.Compact([](Component* c) {
        if (c->started_ || c->destroyedCalled_) return false;
        if (Live(*c, c->gameObject()) && c->awoken_) return true;
        c->startParked_ = true;
        return false;
    });
}

void World::Unpark(Component& c) {
    if (!c.startParked_) return;
    c.startParked_ = false;
    AwaitStart(c);
}

// Visits the started, live components of one pass; drops the ones whose base hook ran (they
// have nothing for it).
void World::RunPass(uint8_t bit) {
    WorldState& s = S();
    PassList& list = bit == kUpdatePass        ? s.updates
                     : bit == kFixedUpdatePass ? s.fixedUpdates
                                               : s.lateUpdates;
    bool dropped = false;
    list.Run([&](Component* c) {
        if (!c->started_ || !Live(*c, c->gameObject())) return;
        if (bit == kUpdatePass) {
            c->Update();
        } else if (bit == kFixedUpdatePass) {
            c->FixedUpdate();
        } else {
            c->LateUpdate();
        }
        if (!(c->passes_ & bit)) dropped = true;
    });
    if (dropped) list.Compact([bit](const Component* c) { return (c->passes_ & bit) != 0; });
}

void World::RunUpdates() {
    RunPass(kUpdatePass);
}

void World::RunFixedUpdates() {
    RunPass(kFixedUpdatePass);
}

void World::RunLateUpdates() {
    RunPass(kLateUpdatePass);
}

void World::AddToPasses(Component& c) {
    c.serial_ = ++S().componentSerial;
    c.passes_ = kStartPass | kUpdatePass | kFixedUpdatePass | kLateUpdatePass;
}

// The per-frame passes visit only started components, so a component joins them as it starts
// (at its place in attach order): never-started ones (hidden screens built ahead) cost nothing.
void World::EnterPasses(Component& c) {
    WorldState& s = S();
    const PassEntry entry{c.gameObject_->serial_, c.serial_, &c};
    if (c.passes_ & kUpdatePass) s.updates.Insert(entry);
    if (c.passes_ & kFixedUpdatePass) s.fixedUpdates.Insert(entry);
    if (c.passes_ & kLateUpdatePass) s.lateUpdates.Insert(entry);
}

// Only awoken components can start, so only they wait in the start pass (hidden screens built
// ahead of time cost it nothing).
void World::AwaitStart(Component& c) {
    S().starts.Insert({c.gameObject_->serial_, c.serial_, &c});
}

void World::PurgePasses() {
    WorldState& s = S();
    if (!s.passesHoldDestroyed) return;
    s.passesHoldDestroyed = false;
    auto alive = [](const Component* c) { return !c->destroyedCalled_; };
    s.starts.Compact(alive);
    s.updates.Compact(alive);
    s.fixedUpdates.Compact(alive);
    s.lateUpdates.Compact(alive);
}

}  // namespace eng
