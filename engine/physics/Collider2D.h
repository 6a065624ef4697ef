#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or up its
// ancestry; without one it is static. It takes its object's layer, and the layer collision matrix
// (Physics2D) decides what it meets. Contact and trigger hooks go to every component on the
// collider's object and on its body's object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"

namespace eng {

class Rigidbody2D;

namespace physics_detail {
struct ColliderState;
struct Access;
class ShapeSink;
}  // namespace physics_detail

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // Shift of the shape in the object's local frame.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // A trigger reports overlaps and does not collide.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Used for the body's mass distribution (and its mass with auto mass). Triggers weigh nothing.
    float density() const { return density_; }
    void setDensity(float density);

    Rigidbody2D* attachedRigidbody() const;
    // Its shapes are in the simulation now.
    bool simulated() const;
    // World-space box around the shape, from the current transform; zero size at the object's
    // position when the shape is invalid.
    Bounds2D bounds() const;
    // The point of the shape nearest to `point`; `point` itself when it is inside.
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    bool IsTouching(const Collider2D& other) const;

    virtual const char* typeName() const = 0;

    // Colliders take no Stay hook, so touching pairs never visit them for one.
    void OnCollisionStay2D(const Collision2D& c) final { Component::OnCollisionStay2D(c); }
    void OnTriggerStay2D(Collider2D& c) final { Component::OnTriggerStay2D(c); }

  protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses call this when their shape changes.
    void ShapeChanged();
    // Describes the shape in the object's scaled local frame (offset and scale applied).
    virtual void DescribeShape(physics_detail::ShapeSink& sink) const = 0;

  private:
    friend struct physics_detail::Access;

    std::unique_ptr<physics_detail::ColliderState> state_;
    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;
};

}  // namespace eng
