#pragma once
// The opponent search before every match: the waiting music, the player's name and level, then
// after 2 to 3 seconds a found opponent, "Get ready!", and the battle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class SearchingOponent : public eng::Component {
  public:
    static constexpr const char* kBattleScene = "SampleScene";

    eng::Ref<eng::Text> text;  // status line
    eng::Ref<eng::Text> playerNameText, playerLevelText;
    eng::Ref<eng::Text> enemyNameText, enemyLevelText;
    // The random wait before the opponent is found, in seconds of scaled time.
    float minSearchSeconds = 2, maxSearchSeconds = 3;

    bool OpponentFound() const { return found_; }

  protected:
    void Start() override;

  private:
    eng::TimedRoutine FindOpponent();
    bool found_ = false;
};

}  // namespace game
