#pragma once
// The loading bar: its fill follows the controller's progress every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UIImage;
}

namespace game {

class LoadingController;

class LoadingScreenView : public eng::Component {
  public:
    eng::Ref<eng::UIImage> loadingBar;
    eng::Ref<LoadingController> controller;

    void UpdateTimer(float progress);

  protected:
    void Update() override;
};

}  // namespace game
