#pragma once
// The mean contents of every chest kind over many seeded openings at a few player levels, so the
// balance of the authored content can be judged without playing (tidebreak --economy-report).
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "game/cards/Rarity.h"
#include "game/chests/ChestRoll.h"

namespace game {

struct GameContent;

struct ChestAverages {
    double Soft = 0;
    double Hard = 0;
    double Cards = 0;  // copies
    std::array<double, kRarityCount> CardsByRarity{};
    double DifferentCards = 0;
};

// Rolls `openings` chests (nothing is granted) and averages what they hold.
ChestAverages AverageChest(const std::shared_ptr<ChestConfig>& chest, int level,
                           const ChestRollContext& context, int openings, uint64_t seed);

void WriteEconomyReport(std::ostream& out, const GameContent& content, uint64_t seed = 1,
                        int openings = 10000, const std::vector<int>& levels = {1, 5, 10});

// The command-line check: loads the content (problems are logged), writes the report and returns
// the exit code: 0, or 1 when the content had problems.
int RunEconomyReport(std::ostream& out, uint64_t seed = 1);

}  // namespace game
