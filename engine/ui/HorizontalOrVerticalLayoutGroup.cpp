/*
 * Measures and places the children of a row or column, one axis per call. The calculate methods
 * turn the children's sizes into the group's totals for an axis, and the placing step reads those
 * totals back, so an axis must be calculated before it is laid out. The horizontal calculation
 * also rebuilds the child list that the other steps walk, so it has to run first. Measuring and
 * placing both take child sizes from the same helper with the same settings, which keeps them in
 * agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"

namespace eng {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so shrinking toward the minimum cannot change its slot.
    if (!controlSize) {
        min = axis == 0 ? child.rect().width : child.rect().height;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion is a floor: a flexible size of 0 becomes 1, while a reported 3 stays 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True on the axis across the flow: width for a column (true ^ false), height for a row (false
    // ^ true).
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the flow the children overlap in extent, so the largest one decides and the
            // padding counts once.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing per child, but there is one gap fewer. With padding 10, spacing 5
    // and children of 20 and 30, 10 + 25 + 35 - 5 gives 65. An empty group keeps just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the divisor used for shrinking in the placing
    // step is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect own = rectTransform().rect();
    float size = axis == 0 ? own.width : own.height;
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float alignment = AlignmentOnAxis(childAlignment_, axis);
    float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int count = static_cast<int>(rectChildren_.size());

    if (alongOtherAxis) {
        float inner = size - padding;
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child may fill the inner space, others stop at their preferred size, and
            // the minimum wins even if it overflows. With size 100, padding 20, minimum 30 and
            // preferred 50, a flexible child gets 80 and a rigid one 50.
            float hi = flexible > 0 ? size : preferred;
            float required = inner < min ? min : (inner > hi ? hi : inner);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is shifted within its slot: 50 in a slot of 80 with
                // alignment 0.5 moves by 15.
                float current = axis == 0 ? child->rect().width : child->rect().height;
                SetChildAlongAxis(*child, axis, start + (required - current) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // The total already contains the padding and GetStartOffset adds it again, so it is
            // taken off here.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        } else {
            // Room per unit of flexible size: a surplus of 60 over a total of 3 gives 20, so a
            // child with 2 grows by 40.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this is how far children sit between minimum
    // and preferred: size 80 with totals 60 and 100 gives 0.5. Below the total minimum it clamps
    // to 0 and the children overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = math::Clamp01((size - GetTotalMinSize(axis)) /
                                   (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int i = 0; i < count; ++i) {
        RectTransform* child = rectChildren_[reverse_ ? count - 1 - i : i];
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = math::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float current = axis == 0 ? child->rect().width : child->rect().height;
            SetChildAlongAxis(*child, axis, pos + (childSize - current) * alignment);
        }
        // Advances by the slot, not by the child's actual size, so an uncontrolled child does not
        // move its neighbours' slots.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children first; CalcAlongAxis would otherwise add up the list of an earlier
    // pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // Reuses the list collected by the horizontal call.
    CalcAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}

}  // namespace eng
