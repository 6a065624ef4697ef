/*
 * Turns the authored timer settings into runtime ones, resolving each chest ID of the two cycles
 * to its config. The ChestsGlobalConfig passed in must have been loaded already, since its ID map
 * and default chest are empty before that.
 */
#include "game/chests/ChestsTimerConfig.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/chests/ChestsGlobalConfig.h"

namespace game {

namespace {

std::vector<ChestsTimerConfig::ChestPtr> ResolveCycle(const std::vector<std::string>& ids,
                                                      const ChestsGlobalConfig& global) {
    std::vector<ChestsTimerConfig::ChestPtr> cycle;
    cycle.reserve(ids.size());
    for (const std::string& id : ids) {
        auto it = id.empty() ? global.Configs.end() : global.Configs.find(ToLower(id));
        if (it != global.Configs.end() && it->second) {
            cycle.push_back(it->second);
            continue;
        }
        eng::Log::Error(fmt::format("chest {} not found in chestsGlobalConfig", id));
        // Standing in the default chest keeps the cycle's length and positions, so an index into
        // it still means the same entry. Only without a default chest is the entry dropped and the
        // cycle shorter.
        if (global.DefaultChest) cycle.push_back(global.DefaultChest);
    }
    return cycle;
}

}  // namespace

void ChestsTimerConfig::Load(const ChestsGlobalConfig& chestsGlobalConfig) {
    // A negative slot count from a damaged asset means no slots rather than a huge loop.
    MaxChests = std::max(_maxChests, 0);
    HardCurrencyPerHour = _hardCurrencyPerHour;
    RVMinutesSkipped = _rvMinutesSkipped;
    InitialCycle = ResolveCycle(_initialCycle, chestsGlobalConfig);
    RecurringCycle = ResolveCycle(_recurringCycle, chestsGlobalConfig);
}

}  // namespace game
