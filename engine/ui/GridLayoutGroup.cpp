/*
 * Reports the size a grid of equal cells needs, then places the children in it. A flexible grid
 * derives its row count from the element's current width, so the horizontal pass must be finished
 * before the vertical one. Placement works out how many cells fit, shrinks that to the block the
 * children occupy, aligns the block and fills it by child index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

namespace eng {
namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero or less gives 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // A flexible grid can shrink to one column but prefers a near-square shape: 7 children ask
        // for ceil(2.65) = 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float step = cellSize_.x + spacing_.x;
    // Each step includes a gap, so one is taken off: three cells of 100 with spacing 10 need 330 -
    // 10 = 320.
    SetLayoutInputForAxis(padding_.horizontal() + step * minColumns - spacing_.x,
                          padding_.horizontal() + step * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rectTransform().rect().width;
        // The added spacing makes up for the gap missing after the last cell, and 0.001 absorbs
        // float rounding: width 320 without padding gives 330.001 / 110, so 3 columns.
        int columns = std::max(
            1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, columns);
    }
    float space = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Widths only; positions come with the vertical pass, when both sizes are known.
        for (RectTransform* child : rectChildren_) {
            child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, cellSize_.x);
        }
        return;
    }
    // Also keeps the clamps below valid, since their upper bound would be 0 with no children.
    if (count == 0) return;
    Rect own = rectTransform().rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float size, float padding, float cell, float spacing) {
            if (cell + spacing <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((size - padding + spacing + 0.001f) /
                                                           (cell + spacing))));
        };
        cellsX = fit(own.width, padding_.horizontal(), cellSize_.x, spacing_.x);
        cellsY = fit(own.height, padding_.vertical(), cellSize_.y, spacing_.y);
    }
    // Splits the enum value into right (odd) and lower (2 or more): LowerRight is 3, giving 1 and
    // 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the columns in use: with room for 5 and 3 children the block is 3 wide, and
        // is aligned by that width.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index within the used block, so column 0 of 3 becomes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * px,
                          cellSize_.x);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * py,
                          cellSize_.y);
    }
}

}  // namespace eng
