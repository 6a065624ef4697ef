#pragma once
// Small widgets: images that always show the current currency icons, and the free-chest button,
// which the game never offers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UIImage;
}

namespace game {

// Sets its image (its own when none is given) to the global gem icon on its first frame.
class HardIconReplacer : public eng::Component {
  public:
    eng::Ref<eng::UIImage> Image;

  protected:
    void Start() override;
};

// The same with the coin icon.
class SoftIconReplacer : public eng::Component {
  public:
    eng::Ref<eng::UIImage> Image;

  protected:
    void Start() override;
};

// Hides its own object whenever it is shown.
class FreeChestButton : public eng::Component {
  protected:
    void OnEnable() override;
};

}  // namespace game
