/*
 * Turns a chest config and a player level into a list of loots without granting them. RollChest
 * takes forced loot as it stands, or else rolls soft currency, hard currency and cards in that
 * order. For the cards it sorts the lootable catalogue into one pool per rarity and hands the
 * pools to PickRandomLoots, which first settles how many copies each rarity gets and then which
 * cards receive them. Randomness comes solely from the LootRandom passed in, so adding or
 * reordering draws changes what a given sequence yields.
 */
#include "game/chests/ChestRoll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace game {

namespace {

// Truncates toward zero, kept inside the int range (a curve may give anything).
int TruncToInt(float value) {
    // std::clamp would hand NaN back unchanged, and casting NaN to int is undefined.
    if (!(value == value)) return 0;  // NaN
    // 1e9 is below the int maximum of 2147483647, so even an infinite curve value casts cleanly.
    constexpr float kLimit = 1e9f;
    return static_cast<int>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace

std::vector<ChestLoot::Loot> PickRandomLoots(const ChestConfig& config, int cards, CardPools pools,
                                             float lootUpgradePercent, LootRandom& random) {
    std::vector<ChestLoot::Loot> result;
    // Without copies or without a card to give them to there is nothing to draw.
    if (cards <= 0 || config.DifferentCardsCount <= 0) return result;

    std::array<int, kRarityCount> counts = {cards, 0, 0, 0};
    // Copies start at the lowest rarity and forced shares move out of it, rounded up: 10 cards at
    // 0.25 give ceil(2.5) = 3, leaving 7.
    for (const auto& forced : config.ForcedRarities) {
        const int r = static_cast<int>(forced.Rarity);
        if (r < 0 || r >= kRarityCount) continue;
        const int k = static_cast<int>(std::ceil(forced.percent * static_cast<float>(cards)));
        counts[0] = std::max(counts[0] - k, 0);
        counts[static_cast<size_t>(r)] += k;
    }

    if (config.CanIncreaseRarity) {
        for (size_t r = 0; r + 1 < kRarityCount; ++r) {
            if (counts[r] <= 0) continue;
            // Up to a quarter of a rarity's copies may move up, but at least one: 10 copies allow
            // 2, 3 copies allow 1. Moved copies join the next rarity before its own turn, so a
            // copy can climb more than once.
            int allowance = static_cast<int>(std::max(static_cast<float>(counts[r]) * 0.25f, 1.0f));
            int i = 0;
            do {
                if (allowance > 0 && random.Value() < lootUpgradePercent) {
                    --counts[r];
                    ++counts[r + 1];
                    --allowance;
                }
                ++i;
            } while (i < counts[r]);
        }
    }

    // Going from the top down lets copies fall through several empty pools in a row. Stopping at 1
    // keeps r - 1 valid and the unsigned r from wrapping.
    for (size_t r = kRarityCount - 1; r >= 1; --r) {
        if (counts[r] <= 0 || pools[r].empty()) {
            counts[r - 1] += counts[r];
            counts[r] = 0;
        }
    }

    int budget = config.DifferentCardsCount;
    for (int r = kRarityCount - 1; r >= 0; --r) {
        auto& pool = pools[static_cast<size_t>(r)];
        const int count = counts[static_cast<size_t>(r)];
        if (count <= 0 || pool.empty()) continue;
        const float share = static_cast<float>(count) *
                            static_cast<float>(config.DifferentCardsCount) /
                            static_cast<float>(cards);
        // Different cards are split in proportion to copies, rounded up. With 10 cards, 3
        // different ones and 3 rare to 7 common copies, rare gets ceil(0.9) = 1 and common
        // ceil(2.1) = 3, which the budget then cuts to 2.
        const int d = std::min(static_cast<int>(std::ceil(share)), static_cast<int>(pool.size()));
        std::vector<ChestLoot::Loot> taken;
        for (int t = 0; t < d; ++t) {
            const int pick = random.Range(0, static_cast<int>(pool.size()));
            taken.push_back({0, pool[static_cast<size_t>(pick)], static_cast<Rarity>(r)});
            // Drawing without replacement keeps a card from appearing twice in the result.
            pool.erase(pool.begin() + pick);
            // Tested after the card is taken, so a rarity with copies gets a card even when higher
            // ones used up the budget.
            if (--budget <= 0) break;
        }
        if (taken.empty()) continue;
        for (int c = 0; c < count; ++c)
            ++taken[static_cast<size_t>(random.Range(0, static_cast<int>(taken.size())))].Amount;
        for (auto& loot : taken) {
            // Copies are dealt at random, so a drawn card may end with none and is left out.
            if (loot.Amount > 0) result.push_back(std::move(loot));
        }
    }
    return result;
}

ChestLoot RollChest(const std::shared_ptr<ChestConfig>& config, int level,
                    const ChestRollContext& context, LootRandom& random) {
    ChestLoot chest;
    chest.Config = config;
    if (!config) return chest;
    if (!config->ForcedLoot.empty()) {
        chest.Loots = config->ForcedLoot;
        return chest;
    }

    const float levelF = static_cast<float>(level);
    const int soft = TruncToInt(config->SoftAmountCurve(levelF) * random.Range(1.0f, 1.1f));
    if (soft > 0 && context.Soft) chest.Loots.push_back({soft, context.Soft, Rarity::Common});

    const int hard = random.Range(config->MinHard, config->MaxHard);
    if (hard > 0 && context.Hard) chest.Loots.push_back({hard, context.Hard, Rarity::Common});

    if (context.Cards) {
        const int cards = TruncToInt(config->CardAmountCurve(levelF));
        CardPools pools;
        for (const auto& card : *context.Cards) {
            if (!card || card->LevelRequired() > level || !card->CanBeLooted()) continue;
            // A negative rarity becomes a huge size_t here and fails the bounds test like one that
            // is too high.
            const auto r = static_cast<size_t>(card->Rarity);
            if (r < pools.size()) pools[r].push_back(card);
        }
        auto drawn =
            PickRandomLoots(*config, cards, std::move(pools), context.LootUpgradePercent, random);
        // Reverses the highest-first order to lowest first, while keeping the draw order within a
        // rarity. The trimming below relies on this: the first card it finds is one of the lowest
        // rarity.
        std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) {
            return static_cast<int>(a.Rarity) < static_cast<int>(b.Rarity);
        });
        for (auto& loot : drawn) chest.Loots.push_back(std::move(loot));
    }

    while (chest.Loots.size() > kMaxLootsPerChest) {
        auto card = std::find_if(chest.Loots.begin(), chest.Loots.end(), [&](const auto& loot) {
            return loot.Config != context.Soft && loot.Config != context.Hard;
        });
        if (card == chest.Loots.end()) break;
        eng::Log::Error("Too much reward for current system, removing first non-currency one");
        chest.Loots.erase(card);
    }
    return chest;
}

}  // namespace game
