#pragma once
// Holds the remote A/B-test configuration; the game has none yet, so it is only the single
// long-lived object the loading scene touches.
#include "engine/core/Component.h"

namespace game {

class RemoteConfigLoader : public eng::Component {
  public:
    bool abTestEnabled = false;
    // The live loader; creates one (kept across scenes) when there is none.
    static RemoteConfigLoader* Instance();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
