#pragma once
// Overrides the sizes an element reports to its layout group (values below 0 are unset), or takes
// it out of layout altogether. The flexible sizes share out spare room: an element with flexible
// width 2 gets twice the extra width of one with 1.
#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"

namespace eng {

class RectTransform;

class LayoutElement : public Component, public ILayoutElement {
  public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool i) {
        ignoreLayout_ = i;
        MarkLayoutDirty(*this);
    }
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void setMinWidth(float v) { Set(minWidth_, v); }
    void setMinHeight(float v) { Set(minHeight_, v); }
    void setPreferredWidth(float v) { Set(preferredWidth_, v); }
    void setPreferredHeight(float v) { Set(preferredHeight_, v); }
    void setFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void setFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int layoutPriority() const override { return 1; }

  private:
    void Set(float& field, float v) {
        field = v;
        MarkLayoutDirty(*this);
    }
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

// Reads the sizes an element reports, combining its components.
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace eng
