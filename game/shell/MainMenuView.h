#pragma once
// The main menu tab: shows the player's level and starts a match (Play: the battle button's
// sound, then after 0.5 s the opponent search).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class MainMenuView : public eng::Component {
  public:
    static constexpr const char* kSearchScene = "SearchingForOponent";
    static constexpr float kPlayDelaySeconds = 0.5f;

    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Button> PlayButton;

    static MainMenuView* Instance();
    void OnPlayClicked();
    bool PlayPending() const { return playPending_; }
    void RefreshLevel();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::TimedRoutine PlayRoutine();
    eng::Subscriptions subscriptions_;
    bool playPending_ = false;
};

}  // namespace game
