#pragma once
// An open chain of segments (walls, borders); both sides collide. Repeat the first point at the
// end to close it. `edgeRadius` thickens the segments.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
  public:
    EdgeCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);
    const char* typeName() const override { return "EdgeCollider2D"; }

  protected:
    void DescribeShape(physics_detail::ShapeSink& sink) const override;

  private:
    std::vector<Vec2> points_;
    float edgeRadius_ = 0.0f;
};

}  // namespace eng
