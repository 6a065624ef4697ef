#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
  public:
    // Scaled by the larger of the object's x and y scale.
    float radius() const { return radius_; }
    void setRadius(float radius);
    const char* typeName() const override { return "CircleCollider2D"; }

  protected:
    void DescribeShape(physics_detail::ShapeSink& sink) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eng
