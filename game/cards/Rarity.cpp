/*
 * Maps rarities to their names and back through one table indexed by the enum's number, so the
 * table must keep the enum's order.
 */
#include "game/cards/Rarity.h"

#include <array>

namespace game {

namespace {
constexpr std::array<std::string_view, kRarityCount> kNames = {"Common", "Rare", "Epic",
                                                               "Legendary"};
}

std::string_view RarityName(Rarity rarity) {
    const auto i = static_cast<size_t>(rarity);
    // A negative value turns into a huge index and also gives "Common".
    return i < kNames.size() ? kNames[i] : "Common";
}

std::optional<Rarity> RarityFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Rarity>(i);
    }
    return std::nullopt;
}

}  // namespace game
