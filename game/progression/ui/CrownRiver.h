#pragma once
// The main menu's crown river: a track that fills as the win score grows, the crown counter the
// new crowns fly from, and the milestone rewards along the track.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

class UIManager;

// `parent` is a RectTransform the river fills (about 1000 x 320 canvas units suits it).
void BuildCrownRiver(eng::World& world, eng::GameObject& parent);

// The menu bot's chore: taps the next claimable milestone of `river`; true while there is work
// (a milestone to claim, a claim or the crowns still running), false when nothing is left.
bool ClaimNextMilestone(UIManager& river);

}  // namespace game
