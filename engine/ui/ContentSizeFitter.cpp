/*
 * Resizes its own element along one axis per call, to the minimum or preferred size LayoutUtility
 * reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis returns before any write, keeping the size set elsewhere.
    if (mode == FitMode::Unconstrained) return;
    auto* rt = RectTransform::Of(&transform());
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace eng
