#pragma once
// A 2D rigid body on a GameObject. The body follows the object's transform when code moves it
// (it is teleported before the next physics step) and the physics step writes its pose back:
// x and y of the position (depth is left alone) and the rotation about the view axis.
// One per object: a second Rigidbody2D on the same object is left out with a warning.
// Colliders on the object and on its children (down to the next Rigidbody2D) belong to it.
// A body on an inactive object, or a disabled Rigidbody2D, is out of the simulation together
// with its colliders; its settings and velocity are kept for when it comes back.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D;

namespace physics_detail {
struct BodyState;
struct Access;
}  // namespace physics_detail

enum class RigidbodyType2D {
    Dynamic,    // moved by forces, impulses and contacts
    Kinematic,  // moved only by its velocity and by code; pushes dynamic bodies
    Static,     // never moves in the simulation
};

enum class ForceMode2D {
    Force,    // applied over the next step (mass × acceleration)
    Impulse,  // changes the velocity at once by impulse / mass
};

const char* RigidbodyTypeName(RigidbodyType2D type);

class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    // Switching to kinematic or static stops the body (velocity and spin become zero).
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    bool isDynamic() const { return bodyType_ == RigidbodyType2D::Dynamic; }

    // Mass in kilograms (default 1). With auto mass it is the colliders' density × area.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool autoMass);
    float inertia() const;
    Vec2 centerOfMass() const;  // in the body's local frame
    Vec2 worldCenterOfMass() const;

    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too (for fast projectiles).
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool continuous);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    // The body's pose in world space (the object's position and Z rotation in degrees).
    Vec2 position() const;
    float rotation() const;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void WakeUp();
    void Sleep();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // In the simulation now: enabled on an active object.
    bool simulated() const;
    // Colliders whose shapes are on this body now.
    std::vector<Collider2D*> GetAttachedColliders() const;

    // Bodies take no Stay hook, so touching pairs never visit them for one.
    void OnCollisionStay2D(const Collision2D& c) final { Component::OnCollisionStay2D(c); }
    void OnTriggerStay2D(Collider2D& c) final { Component::OnTriggerStay2D(c); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend struct physics_detail::Access;
    bool Simulating(const char* action) const;

    std::unique_ptr<physics_detail::BodyState> state_;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    // Kept while out of the simulation; the live values are on the simulated body.
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;  // radians per second
};

}  // namespace eng
