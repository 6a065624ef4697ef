/*
 * Holds what layout groups share: collecting the children that take part, storing the totals per
 * axis and turning an alignment into positions. Derived groups collect first, store their totals,
 * then place children through the helpers here.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace eng {

RectTransform& LayoutGroup::rectTransform() {
    if (auto* rt = RectTransform::Of(&transform())) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch on each call, in hierarchy order. The pointers are borrowed, so the
    // list is only as current as the last horizontal calculation.
    rectChildren_.clear();
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.IsDestroyPending()) continue;
        RectTransform* rt = RectTransform::Of(child);
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    // With 100 available, padding 10 on both sides and content of 40, the surplus is 40 and
    // centring starts at 10 + 20 = 30. A negative surplus moves centred or far-aligned content
    // back past the leading padding.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) +
           surplus * AlignmentOnAxis(childAlignment_, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The size it has now, even when its anchors were stretched before.
    float size = axis == 0 ? child.rect().width : child.rect().height;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

}  // namespace eng
