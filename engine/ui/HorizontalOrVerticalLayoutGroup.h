#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), `spacing` apart.
// With childControl the group sets the children's sizes from what they report (minimum, then
// preferred, then a share of the spare room by flexible size); without it they keep their own
// sizes. childForceExpand makes every child take a share of spare room.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        MarkLayoutDirty(*this);
    }
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool c) {
        childControlWidth_ = c;
        MarkLayoutDirty(*this);
    }
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool c) {
        childControlHeight_ = c;
        MarkLayoutDirty(*this);
    }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void setChildForceExpandWidth(bool e) {
        childForceExpandWidth_ = e;
        MarkLayoutDirty(*this);
    }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void setChildForceExpandHeight(bool e) {
        childForceExpandHeight_ = e;
        MarkLayoutDirty(*this);
    }
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool r) {
        reverse_ = r;
        MarkLayoutDirty(*this);
    }

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace eng
