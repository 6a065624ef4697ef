/*
 * Holds the grid's settings and overrides the four layout passes. Each setter marks the layout
 * dirty, even when the value is unchanged, so a new setting takes effect at the next layout. Both
 * set passes go through SetCellsAlongAxis, which only sets widths on axis 0 and does the
 * positioning on axis 1.
 */
#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a corner, with
// an optional fixed number of columns or rows.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
  public:
    // The order matters: the layout code reads value % 2 as right and value / 2 as lower.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) {
        cellSize_ = s;
        MarkLayoutDirty(*this);
    }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) {
        spacing_ = s;
        MarkLayoutDirty(*this);
    }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) {
        startCorner_ = c;
        MarkLayoutDirty(*this);
    }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) {
        startAxis_ = a;
        MarkLayoutDirty(*this);
    }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) {
        constraint_ = c;
        MarkLayoutDirty(*this);
    }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) {
        // Kept at 1 or more because the layout code divides by it.
        constraintCount_ = std::max(1, n);
        MarkLayoutDirty(*this);
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    void SetCellsAlongAxis(int axis);

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace eng
