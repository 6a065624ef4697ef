#pragma once
// The two sides of a match. Ships also carry the object tags "Ally" and "Enemy".
#include <cstdint>

namespace game {

enum class Team : int32_t {
    Ally = 0,   // the player
    Enemy = 1,  // the computer opponent
    None = 2,   // no side; also "draw" where a winner is expected
};

// The enumerator's name ("Ally", "Enemy", "None"), as logs print it.
const char* TeamName(Team team);

}  // namespace game
