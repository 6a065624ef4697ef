/*
 * Pays collected soft and hard currency out through ChestsManager, both with the same source label
 * and transaction type; rarity plays no part.
 */
#include "game/chests/CurrencyItemConfigs.h"

#include "game/chests/ChestsManager.h"

namespace game {

void SoftItemConfig::Collect(int amount, Rarity) {
    ChestsManager::EarnSoft(amount, "Chest", AnalyticsHelper::CurrencyTransactionType::Gameplay);
}

void HardItemConfig::Collect(int amount, Rarity) {
    ChestsManager::EarnHard(amount, "Chest", AnalyticsHelper::CurrencyTransactionType::Gameplay);
}

}  // namespace game
