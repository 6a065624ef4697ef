/*
 * Answers what a card's next upgrade costs and whether it is affordable, and carries the upgrade
 * out. Progress is read from the shared save and the step table from the manager's config on each
 * call, so two views of one card agree. Slot changes are passed on to the manager, which stores
 * and announces them. Copies are looked up by saved level, coins and XP by power level.
 */
#include "game/cards/DeckCardInstance.h"

#include <algorithm>
#include <cmath>

#include "game/cards/DeckEvents.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestsManager.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/wallet/SaturatingAdd.h"

namespace game {

namespace {

const DeckGlobalConfig::LevelConfig& StepAt(
    const std::vector<DeckGlobalConfig::LevelConfig>& levels, int index) {
    // A corrupt stored level must not index outside the table.
    static const DeckGlobalConfig::LevelConfig kNoStep{};
    // The reference returned must outlive the call, hence the static all-zero step for an empty
    // table.
    if (levels.empty()) return kNoStep;
    const int last = static_cast<int>(levels.size()) - 1;
    return levels[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace

// A rarity beyond the end of the table uses its last entry. With starts {0, 2}, the rarity of
// value 3 starts at 2, so saved level 4 gives power level 6.
int DeckCardInstance::GetPowerLevel() const {
    const auto& starts = Manager->Config->StartLevelPerRarity;
    int start = 0;
    if (!starts.empty()) {
        const size_t r = static_cast<size_t>(std::max(0, static_cast<int>(Config->Rarity)));
        start = starts[std::min(r, starts.size() - 1)];
    }
    return Save->Level() + start;
}

// The start level uses up part of the table: with 10 rows and a start of 3, the card is at its
// maximum at saved level 7.
bool DeckCardInstance::IsLevelMax() const {
    return GetPowerLevel() >= static_cast<int>(Manager->Config->Levels.size());
}

int DeckCardInstance::UpgradeCardsNeeded() const {
    if (IsLevelMax()) return 1;
    return StepAt(Manager->Config->Levels, Save->Level()).CardsNeeded;
}

// The 0 at maximum level is no real price. The affordability checks test IsLevelMax first, because
// any balance would cover 0.
int DeckCardInstance::UpgradePrice() const {
    if (IsLevelMax()) return 0;
    return StepAt(Manager->Config->Levels, GetPowerLevel()).Cost;
}

bool DeckCardInstance::HasEnoughCardsToUpgrade() const {
    return !IsLevelMax() && Save->Amount() >= UpgradeCardsNeeded();
}

bool DeckCardInstance::HasEnoughSoftToUpgrade() const {
    return !IsLevelMax() && ChestsManager::GetSoft() >= UpgradePrice();
}

bool DeckCardInstance::CanUpgrade() const {
    return HasEnoughCardsToUpgrade() && HasEnoughSoftToUpgrade();
}

bool DeckCardInstance::HasEnoughCardsToUpgradeWithRV() const {
    if (IsLevelMax()) return false;
    const int needed = UpgradeCardsNeeded();
    // Rounding up favours the player: a reduction of 0.75 on 10 copies waives 8, so 2 owned copies
    // are enough.
    const int waived = static_cast<int>(std::ceil(Manager->Config->CardsRVReduction * needed));
    return SaturatingAdd(Save->Amount(), waived) >= needed;
}

bool DeckCardInstance::HasEnoughSoftToUpgradeWithRV() const {
    if (IsLevelMax()) return false;
    const int price = UpgradePrice();
    const int waived = static_cast<int>(std::ceil(Manager->Config->SoftRVReduction * price));
    return ChestsManager::GetSoft() + waived >= price;
}

bool DeckCardInstance::CanUpgradeWithRV() const {
    return KorvanPackagesPelluxBridge::AreAdsImplemented() && HasEnoughCardsToUpgradeWithRV() &&
           HasEnoughSoftToUpgradeWithRV();
}

// Sums the rows already passed: with copies {2, 4, 10} and saved level 2 the result is 6. It
// relies on using the same row index as UpgradeCardsNeeded.
int DeckCardInstance::TotalCardSpend() const {
    const auto& levels = Manager->Config->Levels;
    if (levels.empty()) return 0;
    int total = 0;
    for (int i = 0; i < Save->Level(); ++i) total += StepAt(levels, i).CardsNeeded;
    return total;
}

bool DeckCardInstance::IsUnlocked() const {
    // The level counts too, so a card stays unlocked after an upgrade has spent its last copy.
    return Save->Level() > 0 || Save->Amount() > 0;
}

int DeckCardInstance::GetCurrentSelectedIndex() const {
    for (int i = 0; i < Manager->Config->MaxSelectedCards; ++i) {
        auto card = Manager->GetSelectedCard(i);
        if (card && card->ID == Config->ID) return i;
    }
    return -1;
}

bool DeckCardInstance::Select() {
    return Manager->Select(Config->ID);
}

void DeckCardInstance::Unselect() {
    Manager->Deselect(Config->ID);
}

void DeckCardInstance::ForceSelect() {
    if (auto first = Manager->GetSelectedCard(0))
        Manager->Deselect(first->ID);
    else
        Manager->SetSelectedCard("", 0);
    // Select takes the first empty slot, which is now slot 0, so the card replaces whatever was
    // there.
    Select();
}

void DeckCardInstance::DoUpgrade() {
    if (!HasEnoughCardsToUpgrade() || !HasEnoughSoftToUpgrade()) return;
    // Both steps are fetched before anything is written. Raising the saved level also raises the
    // power level, so a later lookup would charge for the next row.
    const auto cardsStep = StepAt(Manager->Config->Levels, Save->Level());
    const auto priceStep = StepAt(Manager->Config->Levels, GetPowerLevel());
    Save->SetAmount(Save->Amount() - cardsStep.CardsNeeded);
    Save->SetLevel(Save->Level() + 1);
    if (priceStep.Cost != 0)
        ChestsManager::SpendSoft(priceStep.Cost, "CardUpgrade",
                                 AnalyticsHelper::CurrencyTransactionType::Gameplay);
    if (priceStep.XPGiven > 0) ChestsManager::EarnXP(priceStep.XPGiven);
    // Announced after copies, level and coins have changed, so listeners and the report see the
    // new level.
    DeckEvents::OnCardUpgraded.Invoke(*Config);
    Manager->TrackCardUpgrade(*this);
}

}  // namespace game
