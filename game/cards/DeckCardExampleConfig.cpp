/*
 * Hands collected copies of a card to the DeckManager and formats its curves as text rows for the
 * card screen. Collecting needs a live manager and does nothing without one. The rows depend just
 * on the config and the level passed in, so they can be built for a card nobody owns.
 */
#include "game/cards/DeckCardExampleConfig.h"

#include <fmt/format.h>

#include "game/cards/DeckManager.h"

namespace game {

void DeckCardExampleConfig::Collect(int amount, game::Rarity) {
    DeckManager* manager = DeckManager::Instance();
    if (!manager) return;
    manager->CollectCards(ID, amount);
    // Must follow the grant: the report reads the balance back from the save, so it would
    // otherwise show the old amount.
    manager->TrackCardCollected(*this, amount);
}

std::vector<DeckCardExampleConfig::StatInfo> DeckCardExampleConfig::GetStats(int level) const {
    std::vector<StatInfo> stats;
    stats.push_back(StatFromValues(level, ScoreImprovement, StatsInfoType::Decimal, "Score"));
    stats.push_back(StatFromValues(level, QuantityImprovement, StatsInfoType::Integer, "Quantity"));
    if (RefillOthers) stats.push_back({"Special", "Refill others", "Refill others"});
    return stats;
}

// With keys (1, 10) and (3, 20), level 1 gives "10" and "15" as Integer. Integer and Percent cut
// the fraction, so 2.9 shows as "2". Beyond the last key both texts are equal.
DeckCardExampleConfig::StatInfo DeckCardExampleConfig::StatFromValues(int level, const Curve& curve,
                                                                      StatsInfoType statType,
                                                                      const std::string& desc) {
    const float a = curve(static_cast<float>(level));
    const float b = curve(static_cast<float>(level + 1));
    auto text = [statType](float v) -> std::string {
        switch (statType) {
            case StatsInfoType::Integer:
                return std::to_string(static_cast<int>(v));
            case StatsInfoType::Decimal:
                return fmt::format("{:.2f}", v);
            case StatsInfoType::Percent:
                return std::to_string(static_cast<int>(v * 100)) + "%";
        }
        return {};
    };
    return {desc, text(a), text(b)};
}

}  // namespace game
