/*
 * Sets up the player's saved values and carries out earning and spending. AddSoft and AddHard each
 * pick a balance, the spent total beside it and a currency label for analytics, then pass them to
 * AddCurrency, which does the arithmetic for both. It works out how much of the request the
 * balance can take, and that applied amount, not the requested one, goes on to the analytics call.
 */
#include "game/wallet/DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"

namespace game {

// Nothing is read from the store here: each value loads at its first Value() call, so the ranges
// set in the body are in place before a stored number is looked at.
DataManager::Fields::Fields()
    : soft(kSoftKey, 0, true, [] { OnSoftChanged.Invoke(); }),
      hard(kHardKey, 0, true, [] { OnHardChanged.Invoke(); }),
      spentSoft("OB_SpentSoft", 0, true),
      spentHard("OB_SpentHard", 0, true),
      gameplayLevel("OB_GameplayLevel", 0, true, [] { OnGameplayLevelChanged.Invoke(); }),
      playerLevel("OB_PlayerLevel", 0, true, [] { OnPlayerLevelChanged.Invoke(); }),
      pseudo("OB_PlayerPseudo", "Player#" + std::to_string(eng::Random::Range(10, 9999)), true),
      enableMusic("OB_EnableMusic", true, true, [] { OnEnableMusicChanged.Invoke(); }),
      enableSFX("OB_EnableSFX", true, true, [] { OnEnableSFXChanged.Invoke(); }),
      enableHaptic("OB_EnableHaptic", true, true, [] { OnEnableHapticChanged.Invoke(); }) {
    // A negative balance (an edited or damaged save) is repaired to 0 when it is first read.
    soft.SetValidRange(0, INT_MAX);
    hard.SetValidRange(0, INT_MAX);
    // Spent totals are zero or negative, since spends are added with their minus sign.
    spentSoft.SetValidRange(kSavedIntMin, 0);
    spentHard.SetValidRange(kSavedIntMin, 0);
    gameplayLevel.SetValidRange(0, INT_MAX);
    playerLevel.SetValidRange(0, INT_MAX);
}

void DataManager::AddSoft(int amount, const std::string& source, CurrencyTransactionType type) {
    auto& f = F();
    AddCurrency(f.soft, f.spentSoft, amount, source, type,
                AnalyticsHelper::ItemTypeBridge::soft_currency);
}

void DataManager::AddHard(int amount, const std::string& source, CurrencyTransactionType type) {
    auto& f = F();
    AddCurrency(f.hard, f.spentHard, amount, source, type,
                AnalyticsHelper::ItemTypeBridge::hard_currency);
}

void DataManager::AddCurrency(SavedInt& balance, SavedInt& spent, int amount,
                              const std::string& source, CurrencyTransactionType type,
                              AnalyticsHelper::ItemTypeBridge currency) {
    // 64-bit sums: a huge earn must saturate, not wrap round into a negative balance. The lowest
    // int is the saved values' "not read" marker, so totals stop one above it.
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    constexpr int64_t kMin = static_cast<int64_t>(std::numeric_limits<int>::min()) + 1;
    const int64_t before = balance.Value();
    // With a balance of 30 and an amount of -50 this gives -30, so the balance ends at 0 and the
    // spend counts as 30.
    const int64_t applied = std::max<int64_t>(amount, -before);
    const int64_t after = std::clamp<int64_t>(before + applied, 0, kMax);
    const int appliedAmount = static_cast<int>(after - before);
    // Listeners of the balance event run inside this call, before the spent total and analytics
    // are updated.
    balance.SetValue(static_cast<int>(after));
    if (appliedAmount < 0)
        spent.SetValue(
            static_cast<int>(std::clamp<int64_t>(spent.Value() + appliedAmount, kMin, 0)));
    AnalyticsHelper::TrackCurrencyTransaction(appliedAmount, source, type, currency);
}

}  // namespace game
