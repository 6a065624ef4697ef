#pragma once
// The main menu's crown river: a track that fills as the win score grows, the crown counter the
// new crowns fly from, and the milestone rewards along the track.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

// `parent` is a RectTransform the river fills (about 1000 x 320 canvas units suits it).
void BuildCrownRiver(eng::World& world, eng::GameObject& parent);

}  // namespace game
