#pragma once
// The weekly ladder's people: the fixed field of rivals and the rows of a generated ranking.
#include <string>
#include <vector>

namespace game {

struct RivalData {
    std::string name;
    int totalWins = 0;
    RivalData(std::string name_, int totalWins_) : name(std::move(name_)), totalWins(totalWins_) {}
};

struct RankEntry {
    std::string playerName;
    int totalWins = 0;
    bool isLocalPlayer = false;
    int rank = 0;  // 1 for the top; kSeparatorRank for the "..." row
    static constexpr int kSeparatorRank = -1;

    RankEntry(std::string name, int wins, bool isPlayer)
        : playerName(std::move(name)), totalWins(wins), isLocalPlayer(isPlayer) {}
    bool IsSeparator() const { return rank == kSeparatorRank; }
};

// The 99 rivals in their fixed order (the order breaks ties in the ranking).
const std::vector<RivalData>& LadderRivals();

}  // namespace game
