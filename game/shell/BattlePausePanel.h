#pragma once
// The battle's pause: the back button (Escape on a desktop) or the app going to the background
// stops the match's clock and shows Resume and Leave. Leaving counts as a lost match (a play and
// the loser's handicap step are booked) and grants no reward: no coins, no win score, no chest.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace game {

class BattlePausePanel : public eng::Component {
  public:
    static constexpr const char* kMenuScene = "ExampleMenuScene";
    eng::Ref<eng::GameObject> panel;

    static BattlePausePanel* Instance();
    bool IsPaused() const { return paused_; }
    void Pause();
    void Resume();
    void LeaveMatch();
    // Builds the panel on its own canvas over the battle's screens.
    static BattlePausePanel* Build();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool paused_ = false;
    bool left_ = false;
    float savedTimeScale_ = 1;
    eng::Subscription appPause_;
};

}  // namespace game
