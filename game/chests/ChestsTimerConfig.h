#pragma once
// The authored rules of the timed chest slots: how many slots, which chests fill them (an initial
// cycle played once, then a recurring cycle forever), the gem price of an hour of unlock time and
// the minutes a rewarded video takes off.
#include <memory>
#include <string>
#include <vector>

#include "game/chests/ChestConfig.h"

namespace game {

class ChestsGlobalConfig;

class ChestsTimerConfig {
  public:
    using ChestPtr = std::shared_ptr<ChestConfig>;

    // Authored. The cycles name chests by ID (letter case ignored).
    int _maxChests = 4;
    std::vector<std::string> _initialCycle;
    std::vector<std::string> _recurringCycle;
    int _hardCurrencyPerHour = 0;  // 0 or less: chests cannot be finished with gems
    int _rvMinutesSkipped = 0;     // 0 or less: no video offers

    // Filled by Load().
    int MaxChests = 0;
    std::vector<ChestPtr> InitialCycle;
    std::vector<ChestPtr> RecurringCycle;
    int HardCurrencyPerHour = 0;
    int RVMinutesSkipped = 0;

    // Resolves the cycles against the chest kinds; an empty or unknown entry becomes the default
    // chest (logged).
    void Load(const ChestsGlobalConfig& chestsGlobalConfig);
};

}  // namespace game
