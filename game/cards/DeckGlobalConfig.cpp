/*
 * Builds the lookup tables of the card economy from the authored lists. Load clears each table
 * first, so it can run again without doubling entries, and it must run before the deck save is
 * read.
 */
#include "game/cards/DeckGlobalConfig.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

namespace {
// A column shorter than MaxLevel repeats its last value: costs {10, 20, 50} with five levels give
// 10, 20, 50, 50, 50.
int Step(const std::vector<int>& values, int i) {
    if (values.empty()) return 0;
    return values[std::min<size_t>(static_cast<size_t>(i), values.size() - 1)];
}
}  // namespace

void DeckGlobalConfig::Load() {
    AllConfigsDic.Clear();
    ConfigsRarityDic.clear();
    for (const auto& card : _configs) {
        if (!card) {
            eng::Log::Error("Missing or empty card in DeckGlobalConfig list");
            continue;
        }
        AllConfigsDic.Set(card->ID, card);
        ConfigsRarityDic[card->Rarity].push_back(card);
    }
    Levels.clear();
    for (int i = 0; i < MaxLevel; ++i)
        Levels.push_back({Step(_levelsCost, i), Step(_levelsCards, i), Step(_levelsXPGiven, i)});
    StartLevelPerRarity = _startLevelPerRarity;
}

}  // namespace game
