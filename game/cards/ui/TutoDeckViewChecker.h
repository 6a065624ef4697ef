#pragma once
// The tutorial highlight of the deck page: lit each time the page opens while the fleet is full
// and the player owns exactly four cards, the moment the first new card can be swapped in.
#include "engine/core/Component.h"

namespace game {

class TutoDeckViewChecker : public eng::Component {
  public:
    static bool ShouldHighlight();

  protected:
    void OnEnable() override;
};

}  // namespace game
