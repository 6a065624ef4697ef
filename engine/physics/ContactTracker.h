#pragma once
// Internal to the physics module: turns Box2D's begin/end contact callbacks into enter, stay and
// exit hooks per pair of colliders. Box2D calls only record; hooks run later from Deliver (after
// the step) or, for a destroyed collider, from EndAllOf while both colliders still exist.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision2D.h"

namespace eng {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace eng::physics_detail {

struct StayPlan;

class ContactTracker {
  public:
    // `attachmentsDirty`: the world's flag that bodies came or went since colliders were matched.
    explicit ContactTracker(const bool& attachmentsDirty) : attachmentsDirty_(attachmentsDirty) {}

    void Begin(b2Contact* contact);
    void End(b2Contact* contact);

    // A collider is tracked from its first enable until it is destroyed.
    void Track(Collider2D& collider);
    // Ends every pair of a collider about to be destroyed (exits run now) and forgets it.
    void EndAllOf(Collider2D& collider);

    // After a world step: enter, stay and exit hooks for every pair that needs one.
    void Deliver();
    bool delivering() const { return delivering_ > 0; }

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    int TouchingPairCount() const;
    // Drops every pair without hooks (the world they came from is gone).
    void Clear();

  private:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Pair {
        Collider2D* lo = nullptr;  // lower creation number
        Collider2D* hi = nullptr;
        uint32_t loSeq = 0, hiSeq = 0;     // their creation numbers
        std::vector<b2Contact*> contacts;  // touching Box2D contacts between their fixtures
        Vec2 enterVelocity;                // hi's velocity relative to lo's as they met
        bool reported = false;             // enter delivered, exit not yet
        bool reportedTrigger = false;      // the kind of the delivered enter
        bool changed = false;              // contacts began or ended since the last delivery
    };
    struct Event {
        Kind kind;
        bool trigger;
        Collider2D* lo;
        Collider2D* hi;
        uint32_t loSeq, hiSeq;
        Vec2 relativeVelocity;      // hi relative to lo
        uint32_t firstContact = 0;  // in the contact list handed to Dispatch, as seen by lo
        uint32_t contactCount = 0;
    };

    static uint64_t KeyOf(const Collider2D& a, const Collider2D& b);
    // Appends the event (and, when asked, its contact points to `points`).
    void AddEvent(std::vector<Event>& events, std::vector<ContactPoint2D>* points, Kind kind,
                  bool trigger, const Pair& pair) const;
    void Dispatch(const std::vector<Event>& events, const std::vector<ContactPoint2D>& points);
    // Both sides of one event, lo first; false once a collider of the event is gone.
    template <Kind K, bool kTrigger>
    bool SendBothSides(const Event& e, uint64_t start, const std::vector<ContactPoint2D>& points);
    // The hook on the receiver's object and on its body's object; false once a collider of the
    // event is gone (a hook destroyed it), so the caller stops touching it.
    template <Kind K, bool kTrigger>
    bool SendToReceiver(Collider2D& self, const Event& e, uint64_t start, Collider2D& other,
                        const Collision2D* collision);
    // The hook on one object's components from place `from` on; false once a collider of the
    // event is gone.
    template <Kind K, bool kTrigger>
    bool SendToObject(GameObject& object, size_t from, const Event& e, uint64_t start,
                      Collider2D& other, const Collision2D* collision);
    // Both sides of a trigger Stay, through the plans of the receivers' objects and their
    // bodies' objects; false once a collider of the event is gone.
    bool SendTriggerStays(const Event& e, uint64_t start);
    // The collider's body as attachedRigidbody() finds it, without the world's lookup while the
    // attachments are known to be current.
    Rigidbody2D* BodyOf(const Collider2D& c) const;
    Vec2 VelocityOf(const Collider2D& c) const;
    // Whether the receiver's object or its body's object may take a collision Stay.
    bool MayTakeCollisionStay(const Collider2D& c) const;
    bool Alive(const Collider2D* c, uint32_t seq) const;
    bool EventAlive(const Event& e) const;

    using Pairs = std::map<uint64_t, Pair>;
    // Takes a pair out of the list, keeping its node for the next pair that begins.
    Pairs::iterator ErasePair(Pairs::iterator it);
    Pair& PairOf(uint64_t key);

    Pairs pairs_;                               // ordered: hooks run in the same order every run
    std::vector<Pairs::node_type> sparePairs_;  // so contacts beginning and ending allocate nothing
    std::unordered_map<uint32_t, Collider2D*> alive_;
    std::vector<Event> events_;
    std::vector<ContactPoint2D> points_;
    const bool& attachmentsDirty_;
    uint64_t epoch_ = 0;  // bumped when a tracked collider is forgotten
    int delivering_ = 0;
};

}  // namespace eng::physics_detail
