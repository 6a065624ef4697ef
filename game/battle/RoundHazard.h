#pragma once
// Marks objects dropped onto the map during a round (rocks); the match removes every one of them
// when the next round starts.
#include "engine/core/Component.h"

namespace game {

class RoundHazard : public eng::Component {};

}  // namespace game
