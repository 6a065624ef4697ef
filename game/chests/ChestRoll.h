#pragma once
// Rolling a chest's contents, without granting anything.
#include <array>
#include <memory>
#include <vector>

#include "game/cards/DeckCardExampleConfig.h"
#include "game/chests/ChestConfig.h"
#include "game/chests/ChestLoot.h"
#include "game/chests/CurrencyItemConfigs.h"
#include "game/chests/LootRandom.h"

namespace game {

// A chest holds at most this many loots; card loots beyond it are dropped.
inline constexpr size_t kMaxLootsPerChest = 8;

struct ChestRollContext {
    std::shared_ptr<SoftItemConfig> Soft;
    std::shared_ptr<HardItemConfig> Hard;
    float LootUpgradePercent = 0;
    // The card catalogue in card-list order; null when there is no collection (currency only).
    const std::vector<std::shared_ptr<DeckCardExampleConfig>>* Cards = nullptr;
};

using CardPools = std::array<std::vector<std::shared_ptr<DeckCardExampleConfig>>, kRarityCount>;

ChestLoot RollChest(const std::shared_ptr<ChestConfig>& config, int level,
                    const ChestRollContext& context, LootRandom& random);

// The card loots for `cards` copies: forced rarities, the rarity-upgrade lottery, fall-back to
// lower rarities without cards, then different cards drawn from the pools. Highest rarity first.
std::vector<ChestLoot::Loot> PickRandomLoots(const ChestConfig& config, int cards, CardPools pools,
                                             float lootUpgradePercent, LootRandom& random);

}  // namespace game
