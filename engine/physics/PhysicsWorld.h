#pragma once
// Internal to the physics module: the Box2D world and everything that keeps it in step with the
// scene — bodies and colliders as components come and go, transforms moved by code, poses
// written back, mass, layers. Physics2D is its public face.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsState.h"

namespace eng {
class GameObject;
}

namespace eng::physics_detail {

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
  public:
    static PhysicsWorld& Get();

    // A fresh Box2D world with default settings; components still in the scene are re-added.
    void Reset();

    // --- components (called from their lifecycle hooks) -----------------------------------
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);  // out of the simulation, settings and velocity kept
    void ForgetBody(Rigidbody2D& rb);  // destroyed
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ForgetCollider(Collider2D& c);  // destroyed: its touching pairs end now
    void ShapeChanged(Collider2D& c);
    void OnObjectDestroying(GameObject& object);
    void BodySettingsChanged(Rigidbody2D& rb);  // type, mass, damping...
    void ApplyMass(Rigidbody2D& rb);
    b2Body* BodyOf(const Rigidbody2D& rb) const { return Access::Of(rb).body; }
    // The nearest Rigidbody2D on the collider's object or up its ancestry.
    static Rigidbody2D* FindBody(const Collider2D& c);
    // Bodies came or went since colliders were last matched to them.
    bool attachmentsDirty() const { return attachmentsDirty_; }

    // --- stepping --------------------------------------------------------------------------
    void Sync();
    void Simulate(float seconds);
    int64_t stepCount() const { return steps_; }

    // --- settings ----------------------------------------------------------------------------
    b2World& world() { return *world_; }
    void setGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }
    Vec2 gravity() const { return FromB2(world_->GetGravity()); }
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool debugDraw = false;
    uint32_t collisionMask(int layer) const { return masks_[layer]; }
    void setCollisionMask(int layer, uint32_t mask);
    void setLayerPair(int a, int b, bool collide);

    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    ContactTracker& contacts() { return contacts_; }

    // Wakes the moving bodies whose shapes overlap the collider's (a static shape moved or
    // appeared next to sleeping bodies).
    void WakeAround(const Collider2D& c);

    // b2ContactListener, b2ContactFilter
    void BeginContact(b2Contact* contact) override { contacts_.Begin(contact); }
    void EndContact(b2Contact* contact) override { contacts_.End(contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    PhysicsWorld();
    void MakeWorld();
    void Queue(Collider2D& c);
    void Unqueue(Collider2D& c);
    void Build(Collider2D& c);
    void DropShapes(Collider2D& c);
    void ResolveAttachments();
    void SyncBodies(bool anyMoved);
    void SyncColliders(bool anyMoved);
    void WriteBack();
    Placement PlacementOf(const Collider2D& c, const Rigidbody2D* rb) const;
    void Teleport(Rigidbody2D& rb);

    std::unique_ptr<b2World> world_;
    bool attachmentsDirty_ = false;
    ContactTracker contacts_{attachmentsDirty_};
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> queue_;
    std::array<uint32_t, 32> masks_{};
    bool massDirty_ = false;  // some body's massDirty is set
    // Transform::latestVersion() after the last write-back when it alone moved transforms
    // since every body and collider was last matched to its transform (0: unknown). While it
    // is current, no pose needs a look before the next step.
    uint64_t posesSeen_ = 0;
    bool rootBodies_ = false;  // every body was on a root object at the last full look
    int64_t steps_ = 0;
};

}  // namespace eng::physics_detail
