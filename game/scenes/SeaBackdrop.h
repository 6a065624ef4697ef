#pragma once
// The main camera over a plain stretch of deep sea: the backdrop of scenes that are all screens.
namespace game {

void BuildSeaBackdrop();

}  // namespace game
