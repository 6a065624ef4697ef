#pragma once
// Controls a whole UI subtree at once: its alpha multiplies every graphic below, `interactable`
// false disables every selectable below, and `blocksRaycasts` false lets taps pass through the
// subtree to whatever lies under it. Groups nest (values combine) unless `ignoreParentGroups`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = math::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

    // The combined state of the groups on and above `object` (up to its canvas).
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& object);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips everything below to this element's rectangle (scroll views). Taps outside it do not
// reach the clipped elements either.
class RectMask2D : public Component {};

}  // namespace eng
