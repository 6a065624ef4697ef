#pragma once
// Slides a UI image from one point to another on an endless loop.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace eng {
class UIImage;
}

namespace game {

class ImageMover : public eng::Component {
  public:
    eng::Ref<eng::UIImage> targetImage;
    eng::Ref<eng::Transform> initTransform;
    eng::Ref<eng::Transform> endTransform;
    float speed = 5.0f;  // units per second; 0 or less is taken as 1
    bool startOnCreation = true;
    eng::Ease easeType = eng::Ease::Linear;

    void StartMovement();
    void StopMovement();
    void PauseMovement();
    void ResumeMovement();
    void ChangeSpeed(float newSpeed);
    bool IsMoving() const;  // a slide runs (paused or not)
    bool IsPaused() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    struct Slide;
    std::shared_ptr<Slide> slide_;
};

}  // namespace game
