// The two-layer health bar: the front bar jumps to the new value, the back bar catches up.
#include "game/turns/ShipAI.h"
#include "game/turns/ShipAITweens.h"

namespace game {

void ShipAI::InitHealthBars() {}
void ShipAI::SetFrontBar(float) {}
void ShipAI::RaiseBackBarTo(float) {}
void ShipAI::UpdateHealthBars() {}
void ShipAI::DrainBarsToZero() {}

}  // namespace game
