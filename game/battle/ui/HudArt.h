#pragma once
// Pictures of the battle HUD that the art kit does not have: the bars with their trim line, and
// the turn clock's face and ring. Each is one picture so the HUD stays a handful of elements.
#include "engine/render/Sprite.h"

namespace game::hud_art {

// A dark bar with a trim line along its bottom (the top bar) or its top (the bottom bar).
eng::SpritePtr TrimmedBar(bool trimAtBottom);
// The score plate between the two round scores, its dash painted in.
eng::SpritePtr ScorePlate();
// The clock's round face (rim and dark centre), and the white ring its time fills.
eng::SpritePtr ClockFace();
eng::SpritePtr ClockRing();

}  // namespace game::hud_art
