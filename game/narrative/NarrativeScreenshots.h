#pragma once
// The dialog screen's entry in the screenshot table: a line typing with both portraits in.
namespace game {

void RegisterNarrativeShots();

}  // namespace game
