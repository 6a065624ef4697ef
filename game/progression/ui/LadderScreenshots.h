#pragma once
// The ladder's entries of the screenshot table (--screenshots DIR): the opponent search once a
// rival is found, and the crown river on the main menu with crowns in flight.
namespace game {

struct LadderShotFiles {
    static constexpr const char* kSearch = "search.png";
    static constexpr const char* kRiver = "menu-crown-river.png";
};

void RegisterLadderShots();

}  // namespace game
