/*
 * A box collider, 1 by 1 by default, whose size is in local units and is scaled only when the
 * shape is described.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    const char* typeName() const override { return "BoxCollider2D"; }

  protected:
    void DescribeShape(physics_detail::ShapeSink& sink) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace eng
