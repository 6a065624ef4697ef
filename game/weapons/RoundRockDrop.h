#pragma once
// The map's authored use of the rock spawner: when a round opens for play, a few extra rocks drop
// into the middle of the sea (the match clears them when the next round starts).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class RockSpawner;

class RoundRockDrop : public eng::Component {
  public:
    eng::Ref<RockSpawner> spawner;
    int rocksPerRound = 1;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Subscription stateChanged_;
};

}  // namespace game
