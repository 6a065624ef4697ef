#pragma once
// A closed outline of any simple polygon, convex or not (split into convex pieces inside).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    const char* typeName() const override { return "PolygonCollider2D"; }

  protected:
    void DescribeShape(physics_detail::ShapeSink& sink) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace eng
