/*
 * Holds the settings shared by the 2D colliders and passes changes on to PhysicsWorld. Most
 * changes go through ShapeChanged, while friction and bounciness are written straight into the
 * existing Box2D fixtures. Geometry queries do not use the fixtures: they build the shape anew
 * from the current transform, so they also answer for a collider that has none.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeCollector.h"

namespace eng {

using physics_detail::Access;
using physics_detail::Finite;
using physics_detail::PhysicsWorld;
using physics_detail::ShapeCollector;

namespace {

// Numbers colliders in the order they are constructed, starting at 1.
uint32_t g_nextSeq = 0;

// `use` of the shape placed in world space from the current transform. Queries run every frame
// (aiming, bounds), so the shapes go into a buffer kept between calls.
template <class Use>
auto WithWorldShape(const Collider2D& c, Use use) {
    // One buffer serves every collider and has no lock, so these queries must stay on one thread.
    static std::vector<physics_detail::BuiltShape> buffer;
    const Transform& t = c.transform();
    Vec3 scale = t.lossyScale();
    ShapeCollector shapes({scale.x, scale.y}, t.position(), physics_detail::ZAngle(t.rotation()),
                          std::move(buffer));
    Access::Describe(c, shapes);
    // The result has to be a value of its own, not a reference into the shapes, because their
    // storage is reused by the next query.
    auto result = use(shapes);
    buffer = shapes.TakeBuffer();
    return result;
}

void WarnBad(const Collider2D& c, const char* what) {
    Log::Warning(
        fmt::format("{} on '{}': ignored a {} that is not usable", c.typeName(), c.name(), what));
}

}  // namespace

// The state exists from construction on, so setters can use it before the collider is ever
// enabled.
Collider2D::Collider2D() : state_(std::make_unique<physics_detail::ColliderState>()) {
    state_->owner = this;
    state_->seq = ++g_nextSeq;
}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}
void Collider2D::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(*this);
}
void Collider2D::OnDestroy() {
    PhysicsWorld::Get().ForgetCollider(*this);
}

void Collider2D::ShapeChanged() {
    PhysicsWorld::Get().ShapeChanged(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    if (!Finite(offset)) return WarnBad(*this, "offset");
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::setFriction(float friction) {
    if (!Finite(friction) || friction < 0) return WarnBad(*this, "friction");
    friction_ = friction;
    // Box2D stores the mixed friction in each contact when the contact is created, so existing
    // ones must be reset or touching pairs keep the old value. The list covers the whole body,
    // hence the check for this fixture. Without fixtures only the field changes.
    for (b2Fixture* f : state_->fixtures) {
        f->SetFriction(friction);
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f)
                e->contact->ResetFriction();
        }
    }
}

void Collider2D::setBounciness(float bounciness) {
    if (!Finite(bounciness) || bounciness < 0) return WarnBad(*this, "bounciness");
    bounciness_ = bounciness;
    // Restitution is stored per contact as well and needs the same reset.
    for (b2Fixture* f : state_->fixtures) {
        f->SetRestitution(bounciness);
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f)
                e->contact->ResetRestitution();
        }
    }
}

void Collider2D::setDensity(float density) {
    if (!Finite(density) || density < 0) return WarnBad(*this, "density");
    density_ = density;
    // Density affects the body's mass, not just the fixture, so it is treated as a shape change.
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The stored body is used only while the collider is registered, not queued and no attachments
    // are dirty; otherwise the body is looked up afresh.
    if (state_->index >= 0 && !state_->queued && !PhysicsWorld::Get().attachmentsDirty())
        return state_->target;
    return PhysicsWorld::FindBody(*this);
}

bool Collider2D::simulated() const {
    return !state_->fixtures.empty();
}

Bounds2D Collider2D::bounds() const {
    return WithWorldShape(*this, [this](const ShapeCollector& shapes) {
        return shapes.valid() ? shapes.Bounds() : Bounds2D{transform().position(), {}};
    });
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    return WithWorldShape(*this, [&](const ShapeCollector& shapes) {
        return shapes.valid() ? shapes.ClosestPoint(point) : Vec2(transform().position());
    });
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return WithWorldShape(*this, [point](const ShapeCollector& shapes) {
        // An invalid shape contains no point.
        return shapes.valid() && shapes.Contains(point);
    });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    // Reads the contacts the world has recorded, unlike the queries above, which follow the
    // current transform.
    return PhysicsWorld::Get().contacts().IsTouching(*this, other);
}

}  // namespace eng
