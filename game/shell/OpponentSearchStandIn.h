#pragma once
// Stands in for the opponent search until it is built: draws the opponent's name (the tutorial
// opponent before the first finished match), waits a moment and opens the battle.
#include "engine/core/Component.h"
#include "engine/routine/TimedRoutine.h"

namespace game {

class OpponentSearchStandIn : public eng::Component {
  public:
    static constexpr const char* kBattleScene = "SampleScene";
    float waitSeconds = 1.0f;

  protected:
    void Start() override;

  private:
    eng::TimedRoutine Search();
};

}  // namespace game
