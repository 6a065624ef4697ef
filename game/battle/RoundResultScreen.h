#pragma once
// What the match needs from the round result screen: show the round's outcome and the score change.
// The screen continues the match through InGameManager::ContinueAfterRound.
#include "engine/core/Component.h"

namespace game {

class RoundResultScreen : public eng::Component {
  public:
    virtual void Show(bool playerWon, int playerBefore, int enemyBefore, int playerAfter,
                      int enemyAfter, int victoriesNeeded) = 0;
};

}  // namespace game
