#pragma once
// One portrait slot of the dialog screen (left or right): the portrait slides between an
// off-stage and an on-stage anchor, shakes, and flips like a card to swap faces.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class RectTransform;
}

namespace game {

class NarrativeCharacterView : public eng::Component {
  public:
    eng::Vec2 SlideStart;  // off-stage anchored position of the portrait container
    eng::Vec2 SlideEnd;    // on-stage anchored position
    eng::Ref<eng::RectTransform> TemplateParent;
    eng::Vec2 PortraitSize{420, 420};

    const std::string& CurrentCharacter() const { return current_; }

    void Init();
    void SetCharacter(const std::string& portrait);
    void SlideIn(float duration);
    void SlideOut(float duration);
    void Shake(float duration);
    void StartRotate(float duration);
    void EndRotate(float duration);

  private:
    void FinishRunningTween();

    std::string current_;
    eng::Ref<eng::GameObject> copy_;
    eng::TweenHandle tween_;
};

}  // namespace game
