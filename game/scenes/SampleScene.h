#pragma once
// The battle scene: the sea field with its walls, six spawn points per side (the player's along the
// bottom, the computer's along the top), the match manager with its settings, the turn system and
// the enemy's targeting.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

struct SampleSceneLayout {
    // The field's playable rectangle (world units), centred on the origin; portrait.
    static constexpr float kHalfWidth = 4.2f;
    static constexpr float kHalfHeight = 7.0f;
    static constexpr float kWallThickness = 1.0f;
    // Spawn rows: the front row nearer the middle of the field.
    static constexpr float kFrontRowY = 3.0f;
    static constexpr float kBackRowY = 5.0f;
    static constexpr float kColumnX = 2.6f;
};

void BuildSampleScene();

}  // namespace game
