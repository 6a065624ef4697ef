#pragma once
// On its first frame: the frame rate target becomes 60 per second.
#include "engine/core/Component.h"

namespace game {

class FPSLimiter : public eng::Component {
  public:
    static constexpr int kTargetFrameRate = 60;

  protected:
    void Start() override;
};

}  // namespace game
