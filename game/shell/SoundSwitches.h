#pragma once
// Keeps the sound manager's music and effects switches on the player's stored preferences (the
// settings tab's switches), at start and at every change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SoundSwitches : public eng::Component {
  public:
    static void Apply();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Subscriptions subscriptions_;
};

}  // namespace game
