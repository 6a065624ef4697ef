// InGameManager: the drafts before each round (ship offers, tier upgrades, the comeback).
#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/InGameManager.h"
#include "game/battle/WeightedDraft.h"
#include "game/cards/ShipDefinition.h"

namespace game {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Null-tolerant lookup for log lines, so a missing definition prints as "null" and is not
// dereferenced.
std::string NameOf(const ShipDefinition* ship) {
    return ship ? ship->displayName : "null";
}

}  // namespace

// A null list and an empty one read differently: the first gives "(null)", the second an empty
// string. A list of A, a null entry and B gives "A, null, B".
std::string InGameManager::Names(const Definitions* items) {
    if (!items) return "(null)";
    std::string text;
    for (size_t i = 0; i < items->size(); ++i) {
        if (i > 0) text += ", ";
        text += NameOf((*items)[i]);
    }
    return text;
}

std::string InGameManager::Names(const std::vector<UpgradeOffer>* items) {
    if (!items) return "(null)";
    std::string text;
    for (size_t i = 0; i < items->size(); ++i) {
        if (i > 0) text += ", ";
        // The ship is tested first, so ToString is not called on an offer that has none.
        text += (*items)[i].ship ? (*items)[i].ToString() : "null";
    }
    return text;
}

// Forwards to the free function of the same name; the game:: prefix is needed because the member
// name hides it here. Weights come from rarityWeight, and a null entry counts as 1. Drawing
// through Rng() ties the result to the match seed.
InGameManager::Definitions InGameManager::PickThreeWeighted(const Definitions& pool) {
    return game::PickThreeWeighted(
        pool, [](const ShipDefinition* ship) { return ship ? ship->rarityWeight : 1; }, Rng());
}

// Each offer keeps the entry's index in the army, not its place in the result, because
// PerformUpgrade uses that index to find the ship. For tiers 1, null, 3, 2 the offers carry
// indexes 0 and 3. The army must not be reordered while offers are pending.
std::vector<UpgradeOffer> InGameManager::GetUpgradeableShips(const Army& army) {
    std::vector<UpgradeOffer> offers;
    for (size_t i = 0; i < army.size(); ++i) {
        if (army[i] && army[i]->currentTier <= 2) offers.emplace_back(army[i], static_cast<int>(i));
    }
    return offers;
}

std::vector<UpgradeOffer> InGameManager::SelectUpgradeOffers(
    const std::vector<UpgradeOffer>& available, int maxCount) {
    return SelectRandomSubset(available, maxCount, Rng());
}

// --- ship draft --------------------------------------------------------------------------

eng::TimedRoutine InGameManager::DraftUnitsProcess(bool forceForBothTeams) {
    ChangeState(GameState::DraftUnits);
    // A forced draft lets both sides pick; otherwise a side needs its comeback flag. With force
    // off and only the player's flag set, the player picks and the AI gets nothing.
    const bool playerCanPick = forceForBothTeams || playerHasComeback_;
    const bool aiCanPick = forceForBothTeams || aiHasComeback_;
    eng::Log::Info("[DraftUnits] Forced: {}, Player Comeback: {}, AI Comeback: {}",
                   BoolText(forceForBothTeams), BoolText(playerHasComeback_),
                   BoolText(aiHasComeback_));
    eng::Log::Info("[DraftUnits] Player can pick: {}, AI can pick: {}", BoolText(playerCanPick),
                   BoolText(aiCanPick));

    // Cleared even when the player cannot pick: the emptiness test further down is what decides
    // whether to wait, and leftover offers would start a wait for a choice nobody is entitled to.
    currentShipOffers_.clear();
    if (playerCanPick) {
        currentShipOffers_ = PickThreeWeighted(shipPool);
        eng::Log::Info("[DraftUnits] Ofertas generadas: {}", Names(&currentShipOffers_));
    }

    // SpawnNewlySelectedUnits reads this at the end, so a pick left from an earlier draft would
    // put that ship on the water again.
    aiShipR_ = nullptr;
    if (aiCanPick) {
        // The AI draws after the player's offers, from the same Rng() stream. Swapping the two
        // would change both results for a given seed.
        const Definitions aiOffers = PickThreeWeighted(shipPoolAI);
        if (!aiOffers.empty()) aiShipR_ = aiOffers[static_cast<size_t>(Rng().Next(0, 3))];
        const int plays = StoredPlays(0);
        // How often the card is forced falls with the stored play count: certain at 0, a 40%
        // chance at 1, 20% at 2. From 3 on it is made rarer instead: if the normal draw hit it,
        // the AI draws once more, and that second draw may hit it again. The chance rolls use
        // eng::Random and so take nothing from the Rng() stream.
        if (tutoCard) {
            if (plays == 0) {
                aiShipR_ = tutoCard;
            } else if (plays == 1) {
                if (eng::Random::value() < 0.4f) aiShipR_ = tutoCard;
            } else if (plays == 2) {
                if (eng::Random::value() < 0.2f) aiShipR_ = tutoCard;
            } else if (aiShipR_ == tutoCard && !aiOffers.empty()) {
                aiShipR_ = aiOffers[static_cast<size_t>(Rng().Next(0, 3))];
            }
        }
        if (aiShipR_) {
            // Without the incremental army the pick lives only in aiShipR_ and is not carried into
            // later rounds.
            if (enableIncrementalArmy) {
                aiArmy_.push_back(std::make_shared<ArmyShip>(aiShipR_, 1));
                eng::Log::Info("[InGameManager] IA añadió {} a su ejército. Total: {}",
                               aiShipR_->displayName, aiArmy_.size());
                RaiseArmyUpdated();
            }
            eng::Log::Info("[DraftUnits] IA eligió: {}", aiShipR_->displayName);
        } else {
            eng::Log::Warning("[DraftUnits] The AI has no ship to draft");
        }
    }

    if (!currentShipOffers_.empty()) {
        // Raised before the event, because ChooseShip ignores calls while it is false. A listener
        // that picks from inside the event is therefore accepted, and the wait below ends at once.
        waitingShipPick_ = true;
        OnOfferShips.Invoke(currentShipOffers_);
        eng::Log::Info("[DraftUnits] Esperando elección del jugador...");
        co_await eng::WaitUntil([this] { return !waitingShipPick_; });
    } else {
        // Nothing to offer (no ship cards at all): waiting would hang the match.
        playerShipR_ = nullptr;
        if (playerCanPick) eng::Log::Warning("[DraftUnits] The player has no ship to draft");
    }

    // Runs only after both picks are settled, since it spawns whatever playerShipR_ and aiShipR_
    // hold.
    co_await SpawnNewlySelectedUnits();
}

void InGameManager::ChooseShip(int index) {
    if (!waitingShipPick_ || index < 0 || index >= static_cast<int>(currentShipOffers_.size()))
        return;
    // The offers come from the weighted draw and may contain a null entry, hence the null test
    // before the army grows.
    playerShipR_ = currentShipOffers_[static_cast<size_t>(index)];
    if (enableIncrementalArmy && playerShipR_) {
        playerArmy_.push_back(std::make_shared<ArmyShip>(playerShipR_, 1));
        eng::Log::Info("[InGameManager] {} añadido al ejército del jugador. Total: {}",
                       playerShipR_->displayName, playerArmy_.size());
        RaiseArmyUpdated();
    }
    // This flag is what DraftUnitsProcess waits on, so it drops after the pick and the army entry
    // are in place. Later calls are then ignored.
    waitingShipPick_ = false;
    eng::Log::Info("[DraftUnits] Player eligió: {}", NameOf(playerShipR_));
}

// --- upgrade draft -----------------------------------------------------------------------

eng::TimedRoutine InGameManager::DraftUpgradesProcess(bool forceForBothTeams) {
    const bool playerMayPick = forceForBothTeams || playerHasComeback_;
    const bool aiMayPick = forceForBothTeams || aiHasComeback_;
    // Both lists are taken before anyone picks. The player's upgrade changes only playerArmy_, so
    // the AI's list is still correct when its turn comes.
    const std::vector<UpgradeOffer> playerUpgradeable = GetUpgradeableShips(playerArmy_);
    const std::vector<UpgradeOffer> aiUpgradeable = GetUpgradeableShips(aiArmy_);

    // Leaves before the state change, so no upgrade phase is announced when neither side can act.
    // If only the player may pick and has nothing below tier 3, the phase is skipped even when the
    // AI owns upgradeable ships.
    if ((!playerMayPick || playerUpgradeable.empty()) && (!aiMayPick || aiUpgradeable.empty())) {
        eng::Log::Info(
            "[DraftUpgrades] No hay ships upgradeables para los equipos que pueden elegir, "
            "saltando fase.");
        co_return;
    }
    ChangeState(GameState::DraftUpgrades);

    if (!playerMayPick) {
        currentUpgradeOffers_.clear();
        eng::Log::Info("[DraftUpgrades] Player no puede elegir (sin comeback).");
    } else if (playerUpgradeable.empty()) {
        currentUpgradeOffers_.clear();
        eng::Log::Info("[DraftUpgrades] Player no tiene ships upgradeables.");
    } else {
        currentUpgradeOffers_ = SelectUpgradeOffers(playerUpgradeable, 3);
        // As in the ship draft, the flag goes up before the event so that an immediate
        // ChooseUpgrade counts.
        waitingUpgradePick_ = true;
        OnOfferUpgrades.Invoke(currentUpgradeOffers_);
        eng::Log::Info("[DraftUpgrades] Ofertas Player: {}", Names(&currentUpgradeOffers_));
        co_await eng::WaitUntil([this] { return !waitingUpgradePick_; });
    }

    if (!aiMayPick) {
        eng::Log::Info("[DraftUpgrades] IA no puede elegir (sin comeback).");
        co_return;
    }
    if (aiUpgradeable.empty()) co_return;
    const std::vector<UpgradeOffer> offers = SelectUpgradeOffers(aiUpgradeable, 3);
    // The upper bound is the real number of offers, which can be below three: with two offers the
    // index is 0 or 1.
    aiUpgradeR_ = offers[static_cast<size_t>(Rng().Next(0, static_cast<int>(offers.size())))];
    // Built before the upgrade, so the log describes the offer as it stood before the entry's tier
    // changed.
    const std::string text = aiUpgradeR_.ToString();
    PerformUpgrade(aiUpgradeR_, aiArmy_);
    eng::Log::Info("[DraftUpgrades] IA upgradó: {}", text);
    co_await eng::WaitForSeconds(0.5f);
}

void InGameManager::ChooseUpgrade(int index) {
    if (!waitingUpgradePick_ || index < 0 ||
        index >= static_cast<int>(currentUpgradeOffers_.size()))
        return;
    playerUpgradeR_ = currentUpgradeOffers_[static_cast<size_t>(index)];
    const std::string text = playerUpgradeR_.ToString();
    // Upgrades and swaps the ship in the scene before the flag drops, so the AI's half of the
    // draft starts with the player's swap done.
    PerformUpgrade(playerUpgradeR_, playerArmy_);
    waitingUpgradePick_ = false;
    eng::Log::Info("[DraftUpgrades] Player upgradó: {}", text);
}

void InGameManager::PerformUpgrade(const UpgradeOffer& offer, Army& army) {
    if (offer.armyIndex < 0 || offer.armyIndex >= static_cast<int>(army.size())) return;
    // Works on the army's own entry, so the new tier persists and later respawns use it. The local
    // shared_ptr keeps that entry alive through the swap.
    const std::shared_ptr<ArmyShip> entry = army[static_cast<size_t>(offer.armyIndex)];
    if (!entry) return;
    const int oldTier = entry->currentTier;
    entry->Upgrade();
    eng::Log::Info("[InGameManager] Upgrading {} from T{} to T{}", NameOf(entry->definition),
                   oldTier, entry->currentTier);
    // The side is recognised by the address of the vector. Callers must pass playerArmy_ or
    // aiArmy_ itself; a copy, such as the one GetPlayerArmy returns, would be treated as the
    // enemy's.
    const bool playerArmy = &army == &playerArmy_;
    // A ship already at the top tier has no next form; swapping it would duplicate a ship.
    if (entry->currentTier != oldTier)
        ReplaceUpgradedShipInScene(entry.get(), playerArmy ? Team::Ally : Team::Enemy);
    if (playerArmy) RaiseArmyUpdated();
}

// --- comeback ----------------------------------------------------------------------------

void InGameManager::SetComeback(Team loser) {
    if (!enableComebackSystem) return;
    // Resetting first means at most one side holds a comeback, and a draw leaves both without one.
    ResetComeback();
    if (loser == Team::Ally) {
        playerHasComeback_ = true;
        eng::Log::Info("[Comeback] Jugador activó comeback");
    } else if (loser == Team::Enemy) {
        aiHasComeback_ = true;
        eng::Log::Info("[Comeback] IA activó comeback");
    } else {
        eng::Log::Info("[Comeback] Empate - nadie recibe comeback");
    }
}

void InGameManager::ResetComeback() {
    playerHasComeback_ = false;
    aiHasComeback_ = false;
    eng::Log::Info("[Comeback] Sistema reiniciado");
}

}  // namespace game
