#pragma once
// The tweens a ShipAI keeps handles to (internal to the ShipAI sources).
#include "engine/tween/TweenHandle.h"
#include "game/turns/ShipAI.h"

namespace game {

struct ShipAI::TweenSet {
    eng::TweenHandle backBar;
    eng::TweenHandle flash;
    eng::TweenHandle sink;
    eng::TweenHandle fadeDelay;
    eng::TweenHandle fade;
};

}  // namespace game
