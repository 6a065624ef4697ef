/*
 * Gives a scene component control over a Box2D body that exists only while the component is
 * simulated. The pointer in the shared state decides the path: with a body, motion is read from
 * and written to Box2D; without one, velocity falls back to the component's own fields and the
 * pose to the transform. Settings are stored in the component first and then handed to
 * PhysicsWorld. Forces need a live body and are dropped with a warning otherwise.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using physics_detail::Access;
using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::PhysicsWorld;
using physics_detail::ToB2;

namespace {

// Returns nothing, so a setter can leave through it in one statement with its old value untouched.
void WarnNotFinite(const Rigidbody2D& rb, const char* what) {
    Log::Warning(fmt::format("Rigidbody2D on '{}': ignored a {} that is not a finite number",
                             rb.name(), what));
}

}  // namespace

const char* RigidbodyTypeName(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return "Kinematic";
        case RigidbodyType2D::Static:
            return "Static";
        default:
            return "Dynamic";
    }
}

Rigidbody2D::Rigidbody2D() : state_(std::make_unique<physics_detail::BodyState>()) {
    state_->owner = this;
}

// Defined here because the header only forward-declares BodyState, and unique_ptr needs the
// complete type to delete it.
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}
void Rigidbody2D::OnDisable() {
    PhysicsWorld::Get().RemoveBody(*this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsWorld::Get().ForgetBody(*this);
}

// Guards the calls that have no stored counterpart: a force cannot be kept for later the way a
// velocity can, so the caller is told that it was lost.
bool Rigidbody2D::Simulating(const char* action) const {
    if (state_->body) return true;
    Log::Warning(fmt::format(
        "Rigidbody2D on '{}' is not in the simulation (inactive object or disabled body); {} was "
        "ignored",
        name(), action));
    return false;
}

bool Rigidbody2D::simulated() const {
    return state_->body != nullptr;
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    b2Body* b = state_->body;
    // The stored velocity is cleared even with no body, so a body that stops being dynamic while
    // disabled does not come back moving.
    if (type != RigidbodyType2D::Dynamic) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (!b) return;
    b->SetType(physics_detail::ToB2(type));  // ends its contacts; they begin again as they apply
    if (type == RigidbodyType2D::Dynamic) {
        // Box2D recomputes mass from the fixtures when the type changes, so the component's own
        // mass setting has to be applied again afterwards.
        PhysicsWorld::Get().ApplyMass(*this);
        b->SetAwake(true);
    } else {
        // Box2D clears the velocity itself only for static bodies; a kinematic one would keep
        // gliding at its old speed without this.
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
}

// Box2D reports zero mass for static and kinematic bodies, so the configured value is returned for
// those. For a dynamic body the live figure is returned, which can differ from mass_ under auto
// mass.
float Rigidbody2D::mass() const {
    b2Body* b = state_->body;
    if (b && b->GetType() == b2_dynamicBody) return b->GetMass();
    return mass_;
}

void Rigidbody2D::setMass(float mass) {
    // Zero, negative, infinite and NaN masses are refused, and the previous mass stays in force.
    if (!Finite(mass) || mass <= 0) {
        Log::Warning(fmt::format("Rigidbody2D on '{}': mass must be above zero (got {}); kept {}",
                                 name(), mass, mass_));
        return;
    }
    mass_ = mass;
    // Called whether or not a body exists; mass_ keeps the value while auto mass is on.
    PhysicsWorld::Get().ApplyMass(*this);
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    PhysicsWorld::Get().ApplyMass(*this);
}

float Rigidbody2D::inertia() const {
    return state_->body ? state_->body->GetInertia() : 0.0f;
}

Vec2 Rigidbody2D::centerOfMass() const {
    return state_->body ? FromB2(state_->body->GetLocalCenter()) : Vec2{};
}

// Without a body there is no computed centre, so the object's position stands in for it.
Vec2 Rigidbody2D::worldCenterOfMass() const {
    return state_->body ? FromB2(state_->body->GetWorldCenter()) : position();
}

void Rigidbody2D::setLinearDamping(float damping) {
    if (!Finite(damping) || damping < 0) return WarnNotFinite(*this, "linear damping");
    linearDamping_ = damping;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::setAngularDamping(float damping) {
    if (!Finite(damping) || damping < 0) return WarnNotFinite(*this, "angular damping");
    angularDamping_ = damping;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!Finite(scale)) return WarnNotFinite(*this, "gravity scale");
    gravityScale_ = scale;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::setContinuousCollision(bool continuous) {
    continuous_ = continuous;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    return state_->body ? FromB2(state_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!Finite(velocity)) return WarnNotFinite(*this, "velocity");
    if (b2Body* b = state_->body) {
        b->SetLinearVelocity(ToB2(velocity));
    } else if (bodyType_ != RigidbodyType2D::Static) {
        velocity_ = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    // Both sources hold radians per second; the conversion happens once, on the way out. A stored
    // value of pi is returned as 180.
    float radians = state_->body ? state_->body->GetAngularVelocity() : angularVelocity_;
    return radians * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond)) return WarnNotFinite(*this, "angular velocity");
    if (b2Body* b = state_->body) {
        b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    } else if (bodyType_ != RigidbodyType2D::Static) {
        angularVelocity_ = degreesPerSecond * kDeg2Rad;
    }
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    if (!state_->body) return velocity_;
    // Adds the spin's share to the linear velocity: with the centre of mass at the origin, no
    // linear velocity and 1 radian per second, the point (2,0) moves at (0,2).
    return FromB2(state_->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

// While simulated, the body's pose wins over the transform, so the two can differ until the world
// brings them together.
Vec2 Rigidbody2D::position() const {
    return state_->body ? FromB2(state_->body->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    if (state_->body) return state_->body->GetAngle() * kRad2Deg;
    return transform().eulerAngles().z;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // The value is checked before the body, so bad input is reported as such even on a disabled
    // body.
    if (!Finite(force))
        return WarnNotFinite(*this, mode == ForceMode2D::Impulse ? "impulse" : "force");
    if (!Simulating(mode == ForceMode2D::Impulse ? "an impulse" : "a force")) return;
    b2Body* b = state_->body;
    // The final true wakes a sleeping body, which would otherwise ignore the push. An impulse of 6
    // on a mass of 2 changes the velocity by 3 at once.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    // One bad coordinate in either vector rejects the whole call. A force whose line misses the
    // centre of mass also turns the body.
    if (!Finite(force) || !Finite(worldPoint))
        return WarnNotFinite(*this, mode == ForceMode2D::Impulse ? "impulse" : "force");
    if (!Simulating(mode == ForceMode2D::Impulse ? "an impulse" : "a force")) return;
    b2Body* b = state_->body;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Finite(torque)) return WarnNotFinite(*this, "torque");
    if (!Simulating("a torque")) return;
    if (mode == ForceMode2D::Impulse)
        state_->body->ApplyAngularImpulse(torque, true);
    else
        state_->body->ApplyTorque(torque, true);
}

void Rigidbody2D::WakeUp() {
    if (state_->body) state_->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a Box2D body to sleep also zeroes its velocity and any accumulated force, so waking
    // it does not resume the old motion.
    if (state_->body) state_->body->SetAwake(false);
}

// False without a body, which makes IsSleeping() true for a disabled one.
bool Rigidbody2D::IsAwake() const {
    return state_->body && state_->body->IsAwake();
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    // The caller gets its own copy of the list, so it can loop over it while colliders are
    // attached or detached.
    return {state_->colliders.begin(), state_->colliders.end()};
}

}  // namespace eng
