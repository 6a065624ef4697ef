#pragma once
// Slides a UI image from one point to another on an endless loop.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class UIImage;
}

namespace game {

class ImageMover : public eng::Component {
  public:
    eng::Ref<eng::UIImage> targetImage;
    eng::Ref<eng::Transform> initTransform;
    eng::Ref<eng::Transform> endTransform;
    float speed = 5.0f;  // units per second
    bool startOnCreation = true;
    int easeType = 0;  // replaced by the tween library's ease once it lands

    void StartMovement();
    void StopMovement();
    void PauseMovement();
    void ResumeMovement();
    void ChangeSpeed(float newSpeed);
    bool IsMoving() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    struct Slide;
    std::shared_ptr<Slide> slide_;
};

}  // namespace game
