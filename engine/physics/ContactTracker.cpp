#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"

namespace eng::physics_detail {
namespace {

bool AnyAwake(const std::vector<b2Contact*>& contacts) {
    const b2Contact* c = contacts.front();
    return c->GetFixtureA()->GetBody()->IsAwake() || c->GetFixtureB()->GetBody()->IsAwake();
}

}  // namespace

uint64_t ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    uint64_t x = Access::Of(a).seq, y = Access::Of(b).seq;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

ContactTracker::Pairs::iterator ContactTracker::ErasePair(Pairs::iterator it) {
    auto next = std::next(it);
    Pairs::node_type node = pairs_.extract(it);
    Pair& p = node.mapped();
    std::vector<b2Contact*> contacts = std::move(p.contacts);
    contacts.clear();  // keeps its capacity
    p = Pair{};
    p.contacts = std::move(contacts);
    sparePairs_.push_back(std::move(node));
    return next;
}

ContactTracker::Pair& ContactTracker::PairOf(uint64_t key) {
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (sparePairs_.empty()) return pairs_[key];
    Pairs::node_type node = std::move(sparePairs_.back());
    sparePairs_.pop_back();
    node.key() = key;
    return pairs_.insert(std::move(node)).position->second;
}

void ContactTracker::Begin(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderState* sa = StateOf(fa);
    ColliderState* sb = StateOf(fb);
    if (!sa || !sb) return;
    bool aIsLo = sa->seq < sb->seq;
    Pair& p = PairOf(KeyOf(*sa->owner, *sb->owner));
    if (!p.lo) {
        p.lo = aIsLo ? sa->owner : sb->owner;
        p.hi = aIsLo ? sb->owner : sa->owner;
        p.loSeq = aIsLo ? sa->seq : sb->seq;
        p.hiSeq = aIsLo ? sb->seq : sa->seq;
    }
    p.contacts.push_back(contact);
    if (p.contacts.size() == 1 && !p.reported) {
        // Begin runs before the solver, so these are the velocities of the impact.
        Vec2 va = FromB2(fa->GetBody()->GetLinearVelocity());
        Vec2 vb = FromB2(fb->GetBody()->GetLinearVelocity());
        p.enterVelocity = aIsLo ? vb - va : va - vb;
    }
    p.changed = true;
}

void ContactTracker::End(b2Contact* contact) {
    ColliderState* sa = StateOf(contact->GetFixtureA());
    ColliderState* sb = StateOf(contact->GetFixtureB());
    if (!sa || !sb) return;
    auto it = pairs_.find(KeyOf(*sa->owner, *sb->owner));
    if (it == pairs_.end()) return;
    auto& list = it->second.contacts;
    list.erase(std::remove(list.begin(), list.end(), contact), list.end());
    it->second.changed = true;
}

void ContactTracker::Track(Collider2D& collider) {
    ColliderState& s = Access::Of(collider);
    if (s.tracked) return;
    s.tracked = true;
    alive_[s.seq] = &collider;
}

bool ContactTracker::Alive(const Collider2D* c, uint32_t seq) const {
    auto it = alive_.find(seq);
    return it != alive_.end() && it->second == c;
}

bool ContactTracker::EventAlive(const Event& e) const {
    return Alive(e.lo, e.loSeq) && Alive(e.hi, e.hiSeq);
}

void ContactTracker::AddEvent(std::vector<Event>& events, std::vector<ContactPoint2D>* points,
                              Kind kind, bool trigger, const Pair& pair) const {
    Event& e = events.emplace_back(
        Event{kind, trigger, pair.lo, pair.hi, pair.loSeq, pair.hiSeq, {}, 0, 0});
    if (trigger) return;
    e.relativeVelocity =
        kind == Kind::Enter ? pair.enterVelocity : VelocityOf(*pair.hi) - VelocityOf(*pair.lo);
    if (!points) return;
    e.firstContact = static_cast<uint32_t>(points->size());
    for (b2Contact* c : pair.contacts) {
        if (!c->IsTouching()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        // Box2D's normal points from fixture A to B; the receiver's points away from the other.
        bool aIsLo = StateOf(c->GetFixtureA())->owner == pair.lo;
        Vec2 towardsLo = aIsLo ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int i = 0; i < m->pointCount && e.contactCount < Collision2D::kMaxContacts; ++i) {
            points->push_back({FromB2(wm.points[i]), towardsLo, wm.separations[i],
                               m->points[i].normalImpulse, m->points[i].tangentImpulse});
            ++e.contactCount;
        }
    }
}

void ContactTracker::Deliver() {
    ++delivering_;
    events_.clear();
    points_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.contacts.empty()) {
            if (p.reported) AddEvent(events_, nullptr, Kind::Exit, p.reportedTrigger, p);
            it = ErasePair(it);
            continue;
        }
        bool trigger = p.lo->isTrigger() || p.hi->isTrigger();
        if (!p.reported) {
            p.reported = true;
            p.reportedTrigger = trigger;
            AddEvent(events_, &points_, Kind::Enter, trigger, p);
        } else if (trigger != p.reportedTrigger) {
            // A collider turned trigger (or back) while touching: end one kind, begin the other.
            AddEvent(events_, nullptr, Kind::Exit, p.reportedTrigger, p);
            AddEvent(events_, &points_, Kind::Enter, trigger, p);
            p.reportedTrigger = trigger;
        } else if (p.changed || AnyAwake(p.contacts)) {
            // Two sleeping bodies stay as they are: no hooks, no cost.
            AddEvent(events_, &points_, Kind::Stay, trigger, p);
        }
        p.changed = false;
        ++it;
    }
    Dispatch(events_, points_);
    --delivering_;
}

void ContactTracker::EndAllOf(Collider2D& collider) {
    ColliderState& s = Access::Of(collider);
    if (!s.tracked) return;
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.lo != &collider && p.hi != &collider) {
            ++it;
            continue;
        }
        if (p.reported) AddEvent(exits, nullptr, Kind::Exit, p.reportedTrigger, p);
        it = ErasePair(it);
    }
    if (!exits.empty()) {
        ++delivering_;
        Dispatch(exits, {});
        --delivering_;
    }
    alive_.erase(s.seq);
    s.tracked = false;
    ++epoch_;
}

Vec2 ContactTracker::VelocityOf(const Collider2D& c) const {
    Rigidbody2D* rb = BodyOf(c);
    return rb ? rb->velocity() : Vec2{};
}

bool ContactTracker::MayTakeCollisionStay(const Collider2D& c) const {
    const GameObject& own = c.gameObject();
    if (own.MayTakeStayHooks(false)) return true;
    const Rigidbody2D* rb = BodyOf(c);
    return rb && &rb->gameObject() != &own && rb->gameObject().MayTakeStayHooks(false);
}

Rigidbody2D* ContactTracker::BodyOf(const Collider2D& c) const {
    const ColliderState& s = Access::Of(c);
    if (s.index >= 0 && !s.queued && !attachmentsDirty_) return s.target;
    return c.attachedRigidbody();
}

void ContactTracker::Dispatch(const std::vector<Event>& events,
                              const std::vector<ContactPoint2D>& points) {
    const uint64_t start = epoch_;
    for (const Event& e : events) {
        // Each kind of event has its own copy of the delivery, so the per-component loop tests
        // nothing but the component.
        if (e.trigger) {
            switch (e.kind) {
                case Kind::Enter:
                    SendBothSides<Kind::Enter, true>(e, start, points);
                    break;
                case Kind::Stay:
                    SendTriggerStays(e, start);
                    break;
                case Kind::Exit:
                    SendBothSides<Kind::Exit, true>(e, start, points);
                    break;
            }
        } else {
            switch (e.kind) {
                case Kind::Enter:
                    SendBothSides<Kind::Enter, false>(e, start, points);
                    break;
                case Kind::Stay:
                    SendBothSides<Kind::Stay, false>(e, start, points);
                    break;
                case Kind::Exit:
                    SendBothSides<Kind::Exit, false>(e, start, points);
                    break;
            }
        }
    }
}

template <ContactTracker::Kind K, bool kTrigger>
bool ContactTracker::SendBothSides(const Event& e, uint64_t start,
                                   const std::vector<ContactPoint2D>& points) {
    for (int side = 0; side < 2; ++side) {
        if (epoch_ != start && !EventAlive(e)) return false;
        const bool hiSide = side == 1;
        Collider2D& self = hiSide ? *e.hi : *e.lo;
        Collider2D& other = hiSide ? *e.lo : *e.hi;
        if constexpr (kTrigger) {
            if (!SendToReceiver<K, true>(self, e, start, other, nullptr)) return false;
        } else {
            // Most touching pairs stay between objects that take no collision Stay: the record
            // is not worth making for them (nothing runs between these checks and the calls).
            if (K == Kind::Stay && !MayTakeCollisionStay(self)) continue;
            Collision2D collision;
            collision.collider = &self;
            collision.otherCollider = &other;
            collision.rigidbody = BodyOf(self);
            collision.otherRigidbody = BodyOf(other);
            collision.gameObject = &other.gameObject();
            collision.relativeVelocity = hiSide ? -e.relativeVelocity : e.relativeVelocity;
            for (uint32_t i = 0; i < e.contactCount; ++i) {
                ContactPoint2D cp = points[e.firstContact + i];
                if (hiSide) cp.normal = -cp.normal;
                collision.AddContact(cp);
            }
            if (!SendToReceiver<K, false>(self, e, start, other, &collision)) return false;
        }
    }
    return true;
}

template <ContactTracker::Kind K, bool kTrigger>
bool ContactTracker::SendToReceiver(Collider2D& self, const Event& e, uint64_t start,
                                    Collider2D& other, const Collision2D* collision) {
    GameObject& own = self.gameObject();
    if (!SendToObject<K, kTrigger>(own, 0, e, start, other, collision)) return false;
    // Then its body's object, asked for after the first one's hooks, which may have changed it.
    Rigidbody2D* rb = BodyOf(self);
    if (!rb || &rb->gameObject() == &own) return true;
    return SendToObject<K, kTrigger>(rb->gameObject(), 0, e, start, other, collision);
}

template <ContactTracker::Kind K, bool kTrigger>
bool ContactTracker::SendToObject(GameObject& object, size_t from, const Event& e, uint64_t start,
                                  Collider2D& other, const Collision2D* collision) {
    constexpr bool kStay = K == Kind::Stay;
    auto takesStay = [](const Component* c) {
        return kTrigger ? c->hasTriggerStay() : c->hasCollisionStay();
    };
    // Most touching pairs stay every step between objects none of whose components has a Stay
    // hook: once seen, such an object is passed over until its components change. (A walk
    // that starts part-way has not seen the whole list and notes nothing.)
    if (kStay && from == 0 && !object.MayTakeStayHooks(kTrigger)) return true;
    bool anyStay = false;
    const auto& components = object.components();
    // Hooks may add components (the list grows and may move): it is read again after each
    // call, and the walk goes on to the end of the longer list.
    const std::shared_ptr<Component>* list = components.data();
    size_t count = components.size();
    for (size_t i = from; i < count; ++i) {
        Component* c = list[i].get();
        if (c->IsDestroyPending()) continue;
        if constexpr (kStay) {
            if (!takesStay(c)) continue;
        }
        if constexpr (kTrigger) {
            if constexpr (K == Kind::Enter) c->OnTriggerEnter2D(other);
            if constexpr (K == Kind::Stay) c->OnTriggerStay2D(other);
            if constexpr (K == Kind::Exit) c->OnTriggerExit2D(other);
        } else {
            if constexpr (K == Kind::Enter) c->OnCollisionEnter2D(*collision);
            if constexpr (K == Kind::Stay) c->OnCollisionStay2D(*collision);
            if constexpr (K == Kind::Exit) c->OnCollisionExit2D(*collision);
        }
        if constexpr (kStay) anyStay |= takesStay(c);
        // A hook that destroyed one of the pair at once leaves nothing safe to touch.
        if (epoch_ != start && !EventAlive(e)) return false;
        list = components.data();
        count = components.size();
    }
    // Components waiting for destruction and those whose Stay is the base one never take it
    // again, so the object needs no visit until its list changes.
    if (kStay && from == 0) object.NoteStayHooks(kTrigger, anyStay);
    return true;
}

namespace {

// Transforms, bodies and colliders never take a Stay hook (the last two forbid one).
bool NeverTakesStay(const Component& c) {
    return dynamic_cast<const Collider2D*>(&c) || dynamic_cast<const Rigidbody2D*>(&c) ||
           dynamic_cast<const Transform*>(&c);
}

void MakePlan(StayPlan& plan, const GameObject& object) {
    plan.version = object.componentsVersion();
    plan.count = 0;
    const auto& list = object.components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (NeverTakesStay(*c)) continue;
        if (plan.count == StayPlan::kMax || i > 0xFF) {
            plan.count = StayPlan::kWholeList;
            return;
        }
        plan.index[plan.count] = static_cast<uint8_t>(i);
        plan.calls[plan.count++] = c;
    }
}

}  // namespace

bool ContactTracker::SendTriggerStays(const Event& e, uint64_t start) {
    for (int side = 0; side < 2; ++side) {
        if (epoch_ != start && !EventAlive(e)) return false;
        Collider2D& self = side == 1 ? *e.hi : *e.lo;
        Collider2D& other = side == 1 ? *e.lo : *e.hi;
        GameObject* const own = &self.gameObject();
        GameObject* object = own;
        StayPlan* plan = &Access::Of(self).plan;
        // The receiver's object, then its body's object (asked for after the first one's
        // hooks, which may have changed it).
        for (;;) {
            const uint32_t version = object->componentsVersion();
            if (plan->version != version) MakePlan(*plan, *object);
            if (plan->count == StayPlan::kWholeList) {
                if (!SendToObject<Kind::Stay, true>(*object, 0, e, start, other, nullptr))
                    return false;
            } else {
                // Each planned component is asked at its turn (a hook may have destroyed or
                // idled one).
                for (uint8_t k = 0; k < plan->count; ++k) {
                    Component* c = plan->calls[k];
                    if (c->IsDestroyPending() || !c->hasTriggerStay()) continue;
                    // Read first: a hook that changed the list may have taken the plan's
                    // owner with it.
                    const size_t next = plan->index[k] + 1u;
                    c->OnTriggerStay2D(other);
                    if (epoch_ != start && !EventAlive(e)) return false;
                    // A hook changed the list: the rest of it is walked as it is now.
                    if (object->componentsVersion() != version) {
                        if (!SendToObject<Kind::Stay, true>(*object, next, e, start, other,
                                                            nullptr))
                            return false;
                        break;
                    }
                }
            }
            if (object != own) break;
            Rigidbody2D* rb = BodyOf(self);
            if (!rb || &rb->gameObject() == own) break;
            object = &rb->gameObject();
            plan = &Access::Of(*rb).plan;
        }
    }
    return true;
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && !it->second.contacts.empty();
}

int ContactTracker::TouchingPairCount() const {
    return static_cast<int>(std::count_if(pairs_.begin(), pairs_.end(),
                                          [](auto& kv) { return !kv.second.contacts.empty(); }));
}

void ContactTracker::Clear() {
    pairs_.clear();
    sparePairs_.clear();
}

}  // namespace eng::physics_detail
