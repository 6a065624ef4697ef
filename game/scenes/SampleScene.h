#pragma once
// The battle scene: the sea field with its walls, six spawn points per side (the player's along the
// bottom, the computer's along the top), the match manager with its settings, the turn system and
// the enemy's targeting.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/battle/BattleFieldLayout.h"

namespace game {

using SampleSceneLayout = BattleFieldLayout;

void BuildSampleScene();

}  // namespace game
