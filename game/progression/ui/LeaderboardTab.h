#pragma once
// The leaderboard tab: the weekly competition's title and countdown, the player's rank, and the
// ranking list that scrolls to the player's row.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

// `page` is a RectTransform filling the tab's page.
void BuildLeaderboardTab(eng::World& world, eng::GameObject& page);

}  // namespace game
