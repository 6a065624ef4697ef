#pragma once
// Internal to the physics module (includes Box2D): what the world keeps per body and collider,
// and conversions between engine and Box2D types.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng::physics_detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool Finite(float v) {
    return std::isfinite(v);
}
inline bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Z rotation of a world rotation, in radians.
inline float ZAngle(const Quat& q) {
    return q.EulerAngles().z * kDeg2Rad;
}
inline Quat ZRotation(float radians) {
    return {0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
}

// Where a collider's shapes sit in the frame they were built in (its body's, or its own for a
// static collider), and the object scale they were sized with.
struct Placement {
    Vec2 position;
    float angle = 0;  // radians
    Vec2 scale{1, 1};
    bool Near(const Placement& o) const;
};

// The components of one object that may take a trigger Stay, in list order: all but its
// transforms, bodies and colliders, which never take one. Valid while the list is unchanged
// (`version` is the object's componentsVersion when it was made): touching pairs call these
// instead of walking the whole list every step.
struct StayPlan {
    static constexpr uint8_t kMax = 8;
    static constexpr uint8_t kWholeList = 0xFF;  // more than kMax: walk the list
    uint64_t version = UINT64_MAX;               // no componentsVersion is this
    uint8_t count = kWholeList;
    uint8_t index[kMax] = {};  // their places in the list
    Component* calls[kMax] = {};
};

struct ColliderState {
    Collider2D* owner = nullptr;
    uint32_t seq = 0;               // creation order: stable order of results and hooks
    int index = -1;                 // slot in the world's list; -1 while out of the simulation
    Rigidbody2D* target = nullptr;  // the body it belongs to (null: static on its own body)
    b2Body* ownBody = nullptr;      // the static body of a collider without a rigidbody
    std::vector<b2Fixture*, pool::Allocator<b2Fixture*>> fixtures;  // recycled: per shot
    Placement placement;
    uint64_t syncedVersion = 0;
    int layer = 0;
    bool queued = false;   // waiting for its shapes to be rebuilt
    bool warned = false;   // the current shape was reported unusable
    bool tracked = false;  // known to the contact tracker (from first enable to destruction)
    StayPlan plan;         // of its object
};

struct BodyState {
    Rigidbody2D* owner = nullptr;
    int index = -1;
    b2Body* body = nullptr;
    uint64_t syncedVersion = 0;
    bool awakeBeforeStep = false;
    // The pose last given to or taken from the transform: unchanged parts are not rewritten.
    b2Vec2 syncedPosition{0, 0};
    float syncedAngle = 0;
    bool massDirty = false;
    // Colliders with fixtures on this body (recycled memory: bodies are made per shot).
    std::vector<Collider2D*, pool::Allocator<Collider2D*>> colliders;
    StayPlan plan;  // of its object
};

// The module's way into the components' private state.
struct Access {
    static ColliderState& Of(const Collider2D& c) { return *c.state_; }
    static BodyState& Of(const Rigidbody2D& rb) { return *rb.state_; }
    static void Describe(const Collider2D& c, ShapeSink& sink) { c.DescribeShape(sink); }
    static Vec2& SavedVelocity(Rigidbody2D& rb) { return rb.velocity_; }
    static float& SavedAngularVelocity(Rigidbody2D& rb) { return rb.angularVelocity_; }
    static float MassSetting(const Rigidbody2D& rb) { return rb.mass_; }
    static float DensityOf(const Collider2D& c) { return c.density_; }
};

inline ColliderState* StateOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace eng::physics_detail
