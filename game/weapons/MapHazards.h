#pragma once
// The battle map's hazards and ornament: rocks in the middle of the sea, two cliff edges on the
// flanks where a drifting ship goes over, the rock spawner with its round-start drop, and the
// swinging ornament.
#include "engine/core/Transform.h"

namespace game {

struct MapHazardsLayout {
    // Rocks placed on the map for the whole match, clear of the spawn rows (|y| >= 3).
    static constexpr float kRocks[][2] = {{-2.1f, 0.9f}, {1.9f, -0.7f}, {0.2f, 1.7f}};
    // Cliff edges: on each flank, a strip of this size centred this far from the middle.
    static constexpr float kCliffX = 3.9f;
    static constexpr float kCliffWidth = 0.5f;
    static constexpr float kCliffHeight = 1.4f;
    // Where dropped rocks may land (centred on the origin).
    static constexpr float kDropWidth = 5.0f;
    static constexpr float kDropHeight = 2.6f;
    static constexpr int kRocksPerRound = 1;
};

// Builds the hazards under `root` and makes the ship templates carry their weapons.
void BuildMapHazards(eng::Transform& root);

}  // namespace game
