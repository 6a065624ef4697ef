/*
 * Builds the runtime chest settings from the authored fields: a lookup by lower-cased ID, a list
 * in authored order and copies of the shared values. Readers of those need Load to have run; it
 * clears both containers first, so it can run again.
 */
#include "game/chests/ChestsGlobalConfig.h"

#include <algorithm>
#include <cctype>

namespace game {

std::string ToLower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ChestsGlobalConfig::Load() {
    Configs.clear();
    Ordered.clear();
    for (const auto& chest : _configs) {
        if (!chest) continue;
        const std::string key = ToLower(chest->ID);
        if (auto it = Configs.find(key); it != Configs.end()) {
            // A later chest with the same ID takes over the earlier one's place in the list; this
            // must precede the map update, which loses the old pointer.
            std::replace(Ordered.begin(), Ordered.end(), it->second, chest);
            it->second = chest;
        } else {
            Configs.emplace(key, chest);
            Ordered.push_back(chest);
        }
    }
    DefaultChest = _defaultChest;
    FreeChest = _freeChest;
    LootUpgradePercent = _lootUpgradePercent;
    ChestDelay = _chestDelay;
    FirstChestLevel = _firstChestLevel;
}

}  // namespace game
