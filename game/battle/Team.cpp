/*
 * Maps a side to fixed text; a value outside the enum also gives "None".
 */
#include "game/battle/Team.h"

namespace game {

const char* TeamName(Team team) {
    switch (team) {
        case Team::Ally:
            return "Ally";
        case Team::Enemy:
            return "Enemy";
        case Team::None:
            return "None";
    }
    return "None";
}

}  // namespace game
