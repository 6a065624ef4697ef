#pragma once
// The menu's tabs, in the order of the bottom bar.
#include <string>

namespace game {

enum class ScrollMenuType {
    None = -1,
    Shop = 0,
    Deck = 1,
    MainMenu = 2,
    Leaderboard = 3,
    ComingSoon = 4,
    Settings = 5
};

inline constexpr int kScrollMenuTypeCount = 6;

std::string ScrollMenuTypeName(ScrollMenuType type);

}  // namespace game
