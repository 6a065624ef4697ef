#pragma once
// What a collision hook receives: the two colliders, their bodies, how fast they met and where.
// Everything is seen from the receiver: `collider` and `rigidbody` are its own, `otherCollider`,
// `otherRigidbody` and `gameObject` belong to what it touched.
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;               // world space
    Vec2 normal;              // unit, pointing away from the other collider towards the receiver
    float separation = 0;     // negative while the shapes overlap
    float normalImpulse = 0;  // impulse the solver applied along the normal in the last step
    float tangentImpulse = 0;
};

struct Collision2D {
    static constexpr int kMaxContacts = 8;

    Collider2D* collider = nullptr;         // the receiver's collider
    Collider2D* otherCollider = nullptr;    // the collider it touched
    Rigidbody2D* rigidbody = nullptr;       // the receiver's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // the other body; null for a static collider
    GameObject* gameObject = nullptr;       // the other collider's object
    // Velocity of the other body relative to the receiver's. On enter it is taken as the shapes
    // met, before the solver pushed them apart, so its length is the impact speed.
    Vec2 relativeVelocity;

    int contactCount() const { return contactCount_; }
    // Empty on exit.
    std::span<const ContactPoint2D> contacts() const {
        return {contacts_.data(), static_cast<size_t>(contactCount_)};
    }
    const ContactPoint2D& GetContact(int index) const { return contacts_.at(index); }

    // Keeps the first kMaxContacts points.
    void AddContact(const ContactPoint2D& contact) {
        if (contactCount_ < kMaxContacts) contacts_[contactCount_++] = contact;
    }
    void ClearContacts() { contactCount_ = 0; }

  private:
    std::array<ContactPoint2D, kMaxContacts> contacts_{};
    int contactCount_ = 0;
};

}  // namespace eng
