#pragma once
// Names of the pictures the shop shows, checked against the art kit: an authored name the kit
// does not have falls back to the kit's own picture of the same thing, so a tile is never blank.
#include <string>

namespace game {

class ChestConfig;

// The chest's closed picture; without one in the kit, the kit's chest of the rarity that matches
// the chest's place in the chest list (first common, then rare, epic, legendary).
std::string ChestIconName(const ChestConfig& chest);
// `name` when the kit has it, else `fallback`.
std::string KitPictureOr(const std::string& name, const std::string& fallback);

}  // namespace game
