#pragma once
// Sizes its own element to what its content reports (typically a layout group's children, or a
// label's text), e.g. the growing content of a scroll view.
#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"

namespace eng {

class ContentSizeFitter : public Component, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void setHorizontalFit(FitMode m) {
        horizontalFit_ = m;
        MarkLayoutDirty(*this);
    }
    FitMode verticalFit() const { return verticalFit_; }
    void setVerticalFit(FitMode m) {
        verticalFit_ = m;
        MarkLayoutDirty(*this);
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

  private:
    void Fit(int axis);
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace eng
