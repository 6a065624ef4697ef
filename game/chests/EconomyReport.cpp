/*
 * Simulates chest openings and prints their mean contents as a table. RunEconomyReport loads the
 * content and hands it to WriteEconomyReport, which calls AverageChest for each pair of chest and
 * level. Every such call starts a new generator from the same seed, so a row doesn't depend on the
 * rows printed before it.
 */
#include "game/chests/EconomyReport.h"

#include <fmt/format.h>

#include "game/content/Content.h"

namespace game {

ChestAverages AverageChest(const std::shared_ptr<ChestConfig>& chest, int level,
                           const ChestRollContext& context, int openings, uint64_t seed) {
    ChestAverages sum;
    // Returns zeros and also keeps the divisions below from dividing by 0.
    if (openings <= 0) return sum;
    SeededLootRandom random(seed);
    for (int i = 0; i < openings; ++i) {
        ChestLoot loot = RollChest(chest, level, context, random);
        for (const auto& item : loot.Loots) {
            // Currencies are recognised by pointer identity, so the context must hold the same
            // config objects that the roll puts into the loot. Anything else counts as a card.
            if (item.Config == context.Soft) {
                sum.Soft += item.Amount;
            } else if (item.Config == context.Hard) {
                sum.Hard += item.Amount;
            } else {
                sum.Cards += item.Amount;
                sum.CardsByRarity[static_cast<size_t>(item.Rarity)] += item.Amount;
                // Counts entries, not copies: a loot of 5 copies adds 5 to Cards and 1 here. Three
                // entries over two openings average 1.5.
                sum.DifferentCards += 1;
            }
        }
    }
    const double n = openings;
    sum.Soft /= n;
    sum.Hard /= n;
    sum.Cards /= n;
    for (auto& c : sum.CardsByRarity) c /= n;
    sum.DifferentCards /= n;
    return sum;
}

void WriteEconomyReport(std::ostream& out, const GameContent& content, uint64_t seed, int openings,
                        const std::vector<int>& levels) {
    auto chests = content.Chests;
    chests->Load();
    // The context keeps a pointer to this converted list, so the list must outlive every roll
    // below.
    std::vector<std::shared_ptr<DeckCardExampleConfig>> cards(content.Ships.begin(),
                                                              content.Ships.end());
    ChestRollContext context{chests->SoftConfig, chests->HardConfig, chests->LootUpgradePercent,
                             &cards};

    out << fmt::format(
        "Economy report: mean contents of {} openings per chest kind and player level (seed {}).\n"
        "Player levels count from 0 (the game shows them plus 1); nothing is granted.\n",
        openings, seed);
    if (!content.Ok) out << "Warning: the content has errors; built-in defaults stand in.\n";
    for (const auto& chest : chests->Ordered) {
        out << fmt::format("\n{} Crate ({}){}\n", chest->Name, chest->ID,
                           chest->ForcedLoot.empty() ? "" : ", fixed contents");
        out << fmt::format("  {:>5} {:>9} {:>7} {:>7} {:>8} {:>7} {:>7} {:>9} {:>9}\n", "level",
                           "coins", "gems", "cards", "common", "rare", "epic", "legendary",
                           "different");
        for (int level : levels) {
            const auto a = AverageChest(chest, level, context, openings, seed);
            out << fmt::format(
                "  {:>5} {:>9.1f} {:>7.2f} {:>7.2f} {:>8.2f} {:>7.2f} {:>7.2f} {:>9.3f} {:>9.2f}\n",
                level, a.Soft, a.Hard, a.Cards, a.CardsByRarity[0], a.CardsByRarity[1],
                a.CardsByRarity[2], a.CardsByRarity[3], a.DifferentCards);
        }
    }
}

int RunEconomyReport(std::ostream& out, uint64_t seed) {
    const GameContent& content = Content::Load();
    WriteEconomyReport(out, content, seed);
    // The report is written even when the content has problems; only the exit code and the warning
    // line tell.
    return content.Ok ? 0 : 1;
}

}  // namespace game
