#pragma once
// The opponent search scene ("SearchingForOponent"), loaded by Play before every battle.
namespace game {

void BuildSearchingScene();

}  // namespace game
