#pragma once
// The battle map's hazards and ornament: rocks in the middle of the sea, two cliff edges on the
// flanks where a drifting ship goes over, the rock spawner with its round-start drop, and the
// swinging ornament.
#include "engine/core/Transform.h"

namespace game {

struct CliffSpot {
    float x, y;           // centre of the deadly strip
    float width, height;  // its size
    float pushX;          // a falling ship is pushed this way: outward, over the edge
};

// The sea is 8.4 x 14 with spawn columns at x = 0 and +-2.6 and rows at |y| = 3 and 5.
struct MapHazardsLayout {
    // Rocks placed on the map for the whole match: in the middle, between the spawn columns, so
    // no lane runs into one and a ship glancing off one is not thrown at an edge.
    static constexpr float kRocks[][2] = {{-1.3f, 0.6f}, {1.3f, -0.6f}};
    // Short cliff edges against the side walls in two opposite back corners (one behind each
    // fleet), away from every spawn lane: a ship goes over only when it is rammed or blasted into
    // the corner. Ships touch the side walls evenly along their length, so the edges' length is
    // what sets how many ships they take.
    static constexpr CliffSpot kCliffs[] = {{-4.0f, 6.45f, 0.4f, 0.8f, -1.0f},
                                            {4.0f, -6.45f, 0.4f, 0.8f, 1.0f}};
    // Where dropped rocks may land (centred on the origin).
    static constexpr float kDropWidth = 5.0f;
    static constexpr float kDropHeight = 2.6f;
    static constexpr int kRocksPerRound = 1;
};

// Builds the hazards under `root` and makes the ship templates carry their weapons.
void BuildMapHazards(eng::Transform& root);

}  // namespace game
