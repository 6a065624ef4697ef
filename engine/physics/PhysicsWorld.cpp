/*
 * Keeps one Box2D world matched to the engine's transforms, rigid bodies and colliders. Adding or
 * changing a collider only puts it in a queue; its fixtures are made in the next Sync, which first
 * compares transform versions with the ones last seen and moves bodies. Simulate runs Sync, the
 * solver, WriteBack and then the contact hooks, in that order. A collider belongs to the nearest
 * rigidbody on its object or above it, or else gets a static body of its own. Each state holds its
 * slot in bodies_ or colliders_, with -1 meaning out of the simulation, and the slots must be kept
 * right whenever those lists change.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeCollector.h"

namespace eng::physics_detail {
namespace {

// Constant-time removal that does not keep the order: the last entry moves into the gap. The
// caller must then store the new slot in the moved entry's state. With A, B, C and index 0 the
// list becomes C, B, and C's index has to change from 2 to 0. The list must not be empty.
template <class T>
void SwapRemove(std::vector<T*>& list, int index) {
    list[index] = list.back();
    list.pop_back();
}

// Angles are compared modulo a full turn, because a body's angle keeps growing as it spins while a
// transform's does not. A body at 7.0 radians and a transform at about 0.7168 differ by one turn,
// so they count as the same pose.
bool SamePose(const b2Body& body, b2Vec2 position, float angle) {
    if (!(body.GetPosition() == position)) return false;
    return std::fabs(std::remainder(body.GetAngle() - angle, 2 * b2_pi)) < 1e-6f;
}

}  // namespace

// The limits are on squared lengths: positions may differ by up to 1e-5 units and scales by 1e-6.
// This slack absorbs the rounding in PlacementOf, which would otherwise rebuild child colliders
// whenever their body moves.
bool Placement::Near(const Placement& o) const {
    return (position - o.position).SqrMagnitude() < 1e-10f &&
           std::fabs(std::remainder(angle - o.angle, 2 * b2_pi)) < 1e-5f &&
           (scale - o.scale).SqrMagnitude() < 1e-12f;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components of objects alive at exit may still call in.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    masks_.fill(0xFFFFFFFFu);
    MakeWorld();
}

void PhysicsWorld::MakeWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    // This object is both listener and filter, and a new b2World knows neither, so Reset has to
    // come through here as well.
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
}

// Rebuilds the world around the components that are still registered. The lists are copied first
// because they are emptied below, and each index goes back to -1 because AddBody and AddCollider
// return early for anything that still has a slot.
void PhysicsWorld::Reset() {
    auto bodies = bodies_;
    auto colliders = colliders_;
    for (Collider2D* c : colliders) {
        ColliderState& s = Access::Of(*c);
        // These pointers refer to memory owned by the old world, so they are dropped without
        // destroying anything through them; world_.reset() frees it all.
        s.fixtures.clear();
        s.ownBody = nullptr;
        s.target = nullptr;
        s.index = -1;
        s.queued = false;
    }
    for (Rigidbody2D* rb : bodies) {
        BodyState& s = Access::Of(*rb);
        s.body = nullptr;
        s.index = -1;
        s.colliders.clear();
    }
    bodies_.clear();
    colliders_.clear();
    queue_.clear();
    contacts_.Clear();
    world_.reset();
    MakeWorld();
    masks_.fill(0xFFFFFFFFu);
    velocityIterations = 8;
    positionIterations = 3;
    queriesHitTriggers = true;
    debugDraw = false;
    steps_ = 0;
    posesSeen_ = 0;
    for (Rigidbody2D* rb : bodies) AddBody(*rb);
    for (Collider2D* c : colliders) AddCollider(*c);
}

// ------------------------------------------------------------------------------ bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    BodyState& s = Access::Of(rb);
    if (s.index >= 0) return;
    // Two bodies on one object would fight over its transform: the first one wins.
    for (Rigidbody2D* other : rb.gameObject().GetComponents<Rigidbody2D>()) {
        if (other == &rb) break;
        Log::Warning(fmt::format(
            "'{}' already has a Rigidbody2D; the second one is left out of the simulation",
            rb.name()));
        return;
    }
    Transform& t = rb.transform();
    Vec3 p = t.position();
    float angle = ZAngle(t.rotation());
    if (!Finite(Vec2(p)) || !Finite(angle)) {
        Log::Warning(
            fmt::format("Rigidbody2D on '{}': its transform is not a finite pose; the body starts "
                        "at the origin",
                        rb.name()));
        p = {};
        angle = 0;
    }
    b2BodyDef def;
    def.type = ToB2(rb.bodyType());
    def.position = ToB2(Vec2(p));
    def.angle = angle;
    if (rb.bodyType() != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(Access::SavedVelocity(rb));
        def.angularVelocity = Access::SavedAngularVelocity(rb);
    }
    def.linearDamping = rb.linearDamping();
    def.angularDamping = rb.angularDamping();
    def.gravityScale = rb.gravityScale();
    def.fixedRotation = rb.freezeRotation();
    def.bullet = rb.continuousCollision();
    // Box2D keeps this address, so the state must stay where it is for as long as the body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.body = world_->CreateBody(&def);
    // Makes the next Sync see a difference from the latest transform version, so it compares every
    // pose and works out rootBodies_ again with this body included.
    posesSeen_ = 0;
    s.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    s.syncedVersion = t.version();
    s.syncedPosition = def.position;
    s.syncedAngle = def.angle;
    s.awakeBeforeStep = true;
    // The new body has no fixtures yet, so this sets the mass used without shapes. Build marks the
    // mass dirty again once colliders arrive.
    ApplyMass(rb);
    // Colliders below may belong to it now, and those waiting for it can be built.
    attachmentsDirty_ = true;
    for (Collider2D* c : colliders_) {
        if (Access::Of(*c).target == &rb) Queue(*c);
    }
}

// Takes the body out of the simulation but leaves its colliders' targets in place. The velocities
// are saved first, so AddBody can give them back if the body returns.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyState& s = Access::Of(rb);
    if (s.index < 0) return;
    Access::SavedVelocity(rb) = FromB2(s.body->GetLinearVelocity());
    Access::SavedAngularVelocity(rb) = s.body->GetAngularVelocity();
    // The fixtures go with the body; the colliders wait for it to come back.
    for (Collider2D* c : s.colliders) {
        // DestroyBody frees these fixtures, so the pointers must go first. It also keeps a rule
        // DropShapes relies on: a collider that has fixtures and a target has a live body.
        Access::Of(*c).fixtures.clear();
        Queue(*c);
    }
    s.colliders.clear();
    world_->DestroyBody(s.body);  // ends its contacts: exits after the next step
    s.body = nullptr;
    int index = s.index;
    SwapRemove(bodies_, index);
    if (index < static_cast<int>(bodies_.size())) Access::Of(*bodies_[index]).index = index;
    s.index = -1;
    attachmentsDirty_ = true;
}

// For a body that is going away for good. The loop runs even if the body was already out of the
// simulation, since colliders waiting for it still hold it as their target and would be left with
// a dangling pointer.
void PhysicsWorld::ForgetBody(Rigidbody2D& rb) {
    RemoveBody(rb);
    for (Collider2D* c : colliders_) {
        ColliderState& cs = Access::Of(*c);
        if (cs.target != &rb) continue;
        cs.target = nullptr;
        Queue(*c);
    }
    attachmentsDirty_ = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
    BodyState& s = Access::Of(rb);
    if (!s.body) return;
    s.body->SetLinearDamping(rb.linearDamping());
    s.body->SetAngularDamping(rb.angularDamping());
    s.body->SetGravityScale(rb.gravityScale());
    s.body->SetBullet(rb.continuousCollision());
    if (s.body->IsFixedRotation() != rb.freezeRotation())
        s.body->SetFixedRotation(rb.freezeRotation());
    // Has to come last: SetFixedRotation makes Box2D recompute the mass from the densities, which
    // would replace the configured one.
    ApplyMass(rb);
}

// Sums the mass, centre and inertia of the fixtures, then scales them to the wanted mass without
// changing how it is spread. Only dynamic bodies have a mass to set.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    BodyState& s = Access::Of(rb);
    s.massDirty = false;
    b2Body* b = s.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from density; the body's mass is a setting, so scale the distribution.
    float m = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // Triggers are built with zero density, so they add nothing to the mass.
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    const float desired = rb.useAutoMass() ? (m > 0 ? m : 1.0f) : Access::MassSetting(rb);
    b2MassData out;
    out.mass = desired;
    out.center.SetZero();
    out.I = 0.5f * desired;  // no shape to go by: a unit disc
    if (m > 0) {
        center *= 1.0f / m;
        // Box2D gives inertia about the body's origin, so the parallel axis theorem moves it to
        // the centre of mass, where it can be scaled, and then back. Point masses 1 at x=0 and 3
        // at x=4 give m=4, centre 3 and inertia 48, so 48 - 4*9 = 12 about the centre. For a
        // desired mass of 2 the result is 12*0.5 + 2*9 = 24.
        float aboutCenter = inertia - m * b2Dot(center, center);
        if (aboutCenter > 0) {
            out.center = center;
            out.I = aboutCenter * (desired / m) + desired * b2Dot(center, center);
        }
    }
    b->SetMassData(&out);
}

// Walks up from the collider's own object, so the nearest rigidbody wins. One that is out of the
// simulation is still returned: its colliders wait for it instead of turning static.
Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

// ------------------------------------------------------------------------------ colliders

void PhysicsWorld::AddCollider(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    if (s.index >= 0) return;
    contacts_.Track(c);
    posesSeen_ = 0;
    s.index = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // Only registered here; the fixtures appear when the next Sync empties the queue.
    s.layer = c.gameObject().layer();
    s.warned = false;
    Queue(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    if (s.index < 0) return;
    // Must run while the target is still set, since that is how the fixtures' body is found.
    // Unqueue then keeps Sync from building a collider that has left.
    DropShapes(c);
    Unqueue(c);
    int index = s.index;
    SwapRemove(colliders_, index);
    if (index < static_cast<int>(colliders_.size())) Access::Of(*colliders_[index]).index = index;
    s.index = -1;
    s.target = nullptr;
}

void PhysicsWorld::ForgetCollider(Collider2D& c) {
    RemoveCollider(c);
    contacts_.EndAllOf(c);
}

void PhysicsWorld::ShapeChanged(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    // Lets the changed shape be reported again if it is unusable too, even when the collider is
    // out of the simulation right now.
    s.warned = false;
    if (s.index >= 0) Queue(c);
}

void PhysicsWorld::OnObjectDestroying(GameObject& object) {
    // Colliders first, so their exits run while their bodies are still whole.
    for (auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider2D*>(component.get())) ForgetCollider(*c);
    }
    for (auto& component : object.components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get())) ForgetBody(*rb);
    }
}

// The flag keeps a collider from being in the queue twice, so several changes before a Sync cost
// one rebuild.
void PhysicsWorld::Queue(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    if (s.queued) return;
    s.queued = true;
    queue_.push_back(&c);
}

void PhysicsWorld::Unqueue(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    if (!s.queued) return;
    s.queued = false;
    queue_.erase(std::remove(queue_.begin(), queue_.end(), &c), queue_.end());
}

// A collider's fixtures sit either on its own static body, which is destroyed whole, or on its
// target's body, where they are removed one by one. The target's mass is only marked dirty, so a
// body that loses several colliders is weighed once, at the end of Sync.
void PhysicsWorld::DropShapes(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    if (s.ownBody) {
        world_->DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    } else if (!s.fixtures.empty() && s.target) {
        BodyState& bs = Access::Of(*s.target);
        for (b2Fixture* f : s.fixtures) bs.body->DestroyFixture(f);
        bs.colliders.erase(std::remove(bs.colliders.begin(), bs.colliders.end(), &c),
                           bs.colliders.end());
        bs.massDirty = true;
        massDirty_ = true;
    }
    s.fixtures.clear();
}

// Gives the collider's pose in the body's frame by undoing the body's rotation. With the body at
// (10, 0) turned 90 degrees and the collider at (10, 2), the offset (0, 2) becomes (2, 0). If
// there is no body, or it is on the same object, only the scale matters.
Placement PhysicsWorld::PlacementOf(const Collider2D& c, const Rigidbody2D* rb) const {
    const Transform& ct = c.transform();
    Vec3 scale = ct.lossyScale();
    Placement p;
    p.scale = {scale.x, scale.y};
    if (!rb || &rb->gameObject() == &c.gameObject()) return p;
    const Transform& bt = rb->transform();
    Vec2 d = Vec2(ct.position()) - Vec2(bt.position());
    float bodyAngle = ZAngle(bt.rotation());
    float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
    p.position = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    p.angle = ZAngle(ct.rotation()) - bodyAngle;
    return p;
}

// Replaces all fixtures of the collider. DropShapes comes before the new target is stored, because
// the old fixtures have to be taken from the old body.
void PhysicsWorld::Build(Collider2D& c) {
    ColliderState& s = Access::Of(c);
    DropShapes(c);
    if (s.index < 0) return;
    Rigidbody2D* rb = FindBody(c);
    // Stored even when the body is out of the simulation, since AddBody finds waiting colliders by
    // their target.
    s.target = rb;
    s.syncedVersion = c.transform().version();
    s.layer = c.gameObject().layer();
    b2Body* body = nullptr;
    if (rb) {
        body = Access::Of(*rb).body;
        if (!body) return;  // its body is out of the simulation: wait for it
    }
    s.placement = PlacementOf(c, rb);
    // The shape list is kept from one build to the next: bodies are built per shot.
    static std::vector<BuiltShape> kept;
    ShapeCollector shapes(s.placement.scale, s.placement.position, s.placement.angle,
                          std::move(kept));
    // Hands the buffer back on every way out, including the return for an unusable shape.
    struct GiveBack {
        ShapeCollector& shapes;
        ~GiveBack() { kept = shapes.TakeBuffer(); }
    } giveBack{shapes};
    Access::Describe(c, shapes);
    Vec3 position = c.transform().position();
    float angle = ZAngle(c.transform().rotation());
    if (shapes.valid() && !rb && (!Finite(Vec2(position)) || !Finite(angle)))
        shapes.Invalid("its transform is not a finite pose");
    if (!shapes.valid()) {
        // The collider keeps its slot but has no fixtures. The flag limits the warning to one
        // until the shape changes, a build succeeds or the collider is added again.
        if (!s.warned) {
            s.warned = true;
            Log::Warning(fmt::format("{} on '{}' is left out of the simulation: {}", c.typeName(),
                                     c.name(), shapes.problem()));
        }
        return;
    }
    s.warned = false;
    if (!rb) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Vec2(position));
        def.angle = angle;
        s.ownBody = world_->CreateBody(&def);
        body = s.ownBody;
    }
    b2FixtureDef fd;
    fd.friction = c.friction();
    fd.restitution = c.bounciness();
    fd.isSensor = c.isTrigger();
    fd.density = c.isTrigger() ? 0.0f : Access::DensityOf(c);
    fd.filter.categoryBits = static_cast<uint16>(s.layer);
    fd.filter.maskBits = 0xFFFF;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    for (const BuiltShape& shape : shapes.shapes()) {
        fd.shape = &shape.shape();
        s.fixtures.push_back(body->CreateFixture(&fd));
    }
    if (rb) {
        BodyState& bs = Access::Of(*rb);
        bs.colliders.push_back(&c);
        bs.massDirty = true;
        massDirty_ = true;
        if (body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
            // A dynamic body that is awake finds its new contacts by itself. Static and kinematic
            // ones do not wake sleeping neighbours, so those go on to WakeAround.
            return;
        }
    }
    WakeAround(c);
}

// Queues the colliders whose nearest rigidbody is no longer their target, after bodies were added,
// removed or forgotten.
void PhysicsWorld::ResolveAttachments() {
    attachmentsDirty_ = false;
    for (Collider2D* c : colliders_) {
        if (FindBody(*c) != Access::Of(*c).target) Queue(*c);
    }
}

// Wakes the sleeping bodies whose boxes overlap the collider's, so they react to a shape that
// appeared or moved next to them. Call it after the fixtures are in their new place.
void PhysicsWorld::WakeAround(const Collider2D& c) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f : Access::Of(c).fixtures) world_->QueryAABB(&waker, f->GetAABB(0));
}

// ------------------------------------------------------------------------------ layers

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // The fixture's category holds its layer index.
    uint16 la = a->GetFilterData().categoryBits, lb = b->GetFilterData().categoryBits;
    // The range checks come first because they guard both the array access and the shift. Only one
    // row is read, which is enough because setCollisionMask keeps the matrix symmetric.
    return la < 32 && lb < 32 && ((masks_[la] >> lb) & 1u);
}

// Writes one row and mirrors it into the column: if the mask of layer 2 lacks bit 5, then
// masks_[5] loses bit 2. The layer must be 0 to 31; it is not checked here.
void PhysicsWorld::setCollisionMask(int layer, uint32_t mask) {
    masks_[layer] = mask;
    for (int other = 0; other < 32; ++other) {
        if ((mask >> other) & 1u)
            masks_[other] |= 1u << layer;
        else
            masks_[other] &= ~(1u << layer);
    }
    // Sleeping bodies would not notice a pair that may meet again until something woke them.
    for (Collider2D* c : colliders_) {
        for (b2Fixture* f : Access::Of(*c).fixtures) {
            f->Refilter();
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        }
    }
}

void PhysicsWorld::setLayerPair(int a, int b, bool collide) {
    uint32_t mask = masks_[a];
    mask = collide ? mask | (1u << b) : mask & ~(1u << b);
    setCollisionMask(a, mask);
}

// ------------------------------------------------------------------------------ stepping

void PhysicsWorld::Teleport(Rigidbody2D& rb) {
    BodyState& s = Access::Of(rb);
    Transform& t = rb.transform();
    Vec2 p = t.position();
    float angle = ZAngle(t.rotation());
    if (!Finite(p) || !Finite(angle)) {
        Log::Warning(
            fmt::format("Rigidbody2D on '{}': its transform was moved to a pose that is "
                        "not finite; the body stays where it was",
                        rb.name()));
        return;
    }
    // Recorded before the early return, so WriteBack compares against what the transform holds
    // now.
    s.syncedPosition = ToB2(p);
    s.syncedAngle = angle;
    if (SamePose(*s.body, ToB2(p), angle)) return;
    s.body->SetTransform(ToB2(p), angle);
    if (s.body->GetType() == b2_dynamicBody) {
        s.body->SetAwake(true);
        // SyncBodies took this flag before the move, so it is raised again for a body that was
        // asleep until now.
        s.awakeBeforeStep = true;
    } else {
        for (Collider2D* c : s.colliders) WakeAround(*c);
    }
}

// Notes which bodies are awake before the step, for WriteBack, and moves those whose transform has
// a new version. The flag is needed on every call, so it is set before the early continue.
void PhysicsWorld::SyncBodies(bool anyMoved) {
    if (anyMoved) rootBodies_ = true;
    for (Rigidbody2D* rb : bodies_) {
        BodyState& s = Access::Of(*rb);
        s.awakeBeforeStep = s.body->IsAwake();
        if (!anyMoved) continue;
        const Transform& t = rb->gameObject().transform();
        if (t.parent()) rootBodies_ = false;
        uint64_t v = t.version();
        if (v == s.syncedVersion) continue;
        // Stored before Teleport, so a pose that is not finite is reported once per change and not
        // in every step.
        s.syncedVersion = v;
        Teleport(*rb);
    }
}

void PhysicsWorld::SyncColliders(bool anyMoved) {
    for (Collider2D* c : colliders_) {
        ColliderState& s = Access::Of(*c);
        int layer = c->gameObject().layer();
        if (layer != s.layer) {
            s.layer = layer;
            for (b2Fixture* f : s.fixtures) {
                b2Filter filter = f->GetFilterData();
                filter.categoryBits = static_cast<uint16>(layer);
                f->SetFilterData(filter);
            }
        }
        if (!anyMoved) continue;
        uint64_t v = c->gameObject().transform().version();
        // A queued collider is built from scratch later in the same Sync, and Build records the
        // version itself.
        if (v == s.syncedVersion || s.queued) continue;
        s.syncedVersion = v;
        // Moved under another body (or out from under its own): built again on the new one.
        if (FindBody(*c) != s.target) {
            Queue(*c);
            continue;
        }
        if (s.ownBody) {
            Vec2 p = c->transform().position();
            float angle = ZAngle(c->transform().rotation());
            if (Finite(p) && Finite(angle) && !SamePose(*s.ownBody, ToB2(p), angle)) {
                s.ownBody->SetTransform(ToB2(p), angle);
                WakeAround(*c);
            }
        } else if (s.target && !Access::Of(*s.target).body) {
            continue;  // waiting for its body
        }
        // A child that moves along with its body keeps its placement and its fixtures. One that
        // shifts or turns relative to the body, or changes scale, is rebuilt because the shapes
        // have those values baked in.
        if (!PlacementOf(*c, s.target).Near(s.placement)) Queue(*c);
    }
}

// The order matters: attachments and moved transforms fill the queue, the queue is then built, and
// masses come last because building and dropping fixtures marks them dirty.
void PhysicsWorld::Sync() {
    if (attachmentsDirty_) ResolveAttachments();
    const bool anyMoved = Transform::latestVersion() != posesSeen_;
    SyncBodies(anyMoved);
    SyncColliders(anyMoved);
    for (size_t i = 0; i < queue_.size(); ++i) {
        Collider2D* c = queue_[i];
        Access::Of(*c).queued = false;
        Build(*c);
    }
    queue_.clear();
    if (massDirty_) {
        massDirty_ = false;
        for (Rigidbody2D* rb : bodies_) {
            if (Access::Of(*rb).massDirty) ApplyMass(*rb);
        }
    }
}

// Copies the solver's poses to the transforms. Only changed parts are written, so a resting body
// does not get a new transform version, which the next Sync would take for a move.
void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        BodyState& s = Access::Of(*rb);
        const b2Body* b = s.body;
        if (b->GetType() == b2_staticBody) continue;
        // A body that fell asleep in this step still moved in it.
        if (!s.awakeBeforeStep && !b->IsAwake()) continue;
        Transform& t = rb->gameObject().transform();
        const b2Vec2& p = b->GetPosition();
        const float angle = b->GetAngle();
        if (p == s.syncedPosition && angle == s.syncedAngle) continue;
        // Bodies sit mostly on root objects, whose world pose is their local one.
        const bool root = t.parent() == nullptr;
        if (!(p == s.syncedPosition)) {
            if (root)
                t.setLocalPosition({p.x, p.y, t.localPosition().z});
            else
                t.setPosition({p.x, p.y, t.position().z});
        }
        if (angle != s.syncedAngle) {
            if (root)
                t.setLocalRotation(ZRotation(angle));
            else
                t.setRotation(ZRotation(angle));
        }
        s.syncedPosition = p;
        s.syncedAngle = angle;
        // The transform was just changed, so its version is the newest of all, and so is that
        // of every transform below it, where the body's colliders sit (Sync matched them).
        const uint64_t v = t.version();
        s.syncedVersion = v;
        for (Collider2D* c : s.colliders) Access::Of(*c).syncedVersion = v;
    }
    // The transforms written are those of root bodies and of the colliders on them, all of
    // which now hold their new versions; a body below another would not (it must be moved).
    posesSeen_ = rootBodies_ ? Transform::latestVersion() : 0;
}

void PhysicsWorld::Simulate(float seconds) {
    if (contacts_.delivering()) {
        Log::Warning("Physics2D::Simulate was called from a contact hook; the step is skipped");
        return;
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    Sync();
    world_->Step(seconds, velocityIterations, positionIterations);
    WriteBack();
    ++steps_;
    // Runs last, so hooks see transforms that already hold the poses of this step.
    contacts_.Deliver();
}

}  // namespace eng::physics_detail
