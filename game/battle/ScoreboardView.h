#pragma once
// The battle's score display; the match asks it to redraw the two win counts at each round start.
#include "engine/core/Component.h"

namespace game {

class ScoreboardView : public eng::Component {
  public:
    virtual void ActualizarPuntuaciones() = 0;
};

}  // namespace game
