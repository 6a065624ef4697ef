#pragma once
// A box with round ends: `size` is the full width and height; the ends are round along
// `direction`. When the length along the direction is not more than the thickness, it is a circle.
#include "engine/physics/Collider2D.h"

namespace eng {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);
    const char* typeName() const override { return "CapsuleCollider2D"; }

  protected:
    void DescribeShape(physics_detail::ShapeSink& sink) const override;

  private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
