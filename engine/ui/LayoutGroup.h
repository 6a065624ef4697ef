#pragma once
// Base of the layout groups: padding, where the children sit when there is room to spare, the
// list of children taking part (active, with a RectTransform, not ignoring layout), and the sizes
// the group itself reports from them. A group places its children on every layout pass (each
// frame), so animate what is inside a child rather than the child itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
  public:
    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset p) {
        padding_ = p;
        MarkLayoutDirty(*this);
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        MarkLayoutDirty(*this);
    }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  protected:
    RectTransform& rectTransform();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Left (or top) of content of `requiredSpaceWithoutPadding` placed by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
    // Puts a child `pos` from the left (axis 0) or top (axis 1) edge, with or without a size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;

  private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace eng
