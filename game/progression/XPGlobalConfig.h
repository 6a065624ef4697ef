#pragma once
#include <vector>

namespace game {

// The XP thresholds: entry i is the XP needed to go from level i to level i + 1. The maximum
// player level is the number of entries.
class XPGlobalConfig {
  public:
    std::vector<int> _xpForNextLevel;  // authored
    std::vector<int> XPForNextLevel;   // filled by Load()

    void Load() { XPForNextLevel = _xpForNextLevel; }
};

}  // namespace game
