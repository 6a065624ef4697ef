// InGameManager: putting ships on the water — respawning the armies, the drafted ships, upgraded
// ships swapped in place — and the spawn points.
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/ShipDefinition.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

namespace {

// Created objects carry the copy suffix "(Clone)"; compare names without it.
std::string BaseObjectName(std::string name) {
    // Turns "Ship(Clone)" into "Ship", then trims spaces and tabs at both ends. Only the first
    // suffix is removed, and a name with nothing else in it becomes empty.
    const std::string suffix = "(Clone)";
    if (auto pos = name.find(suffix); pos != std::string::npos) name.erase(pos, suffix.size());
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
}

}  // namespace

// Anything other than Ally, Team::None included, maps to the AI's list.
std::vector<InGameManager::SpawnPoint>& InGameManager::SpawnsOf(Team team) {
    return team == Team::Ally ? playerDraftSpawns : aiDraftSpawns;
}

// Const twin for the lookups that do not change the manager, GetSpawnOrderIndex and
// GetSpawnFromPosition.
const std::vector<InGameManager::SpawnPoint>& InGameManager::SpawnsOf(Team team) const {
    return team == Team::Ally ? playerDraftSpawns : aiDraftSpawns;
}

// --- spawn points ------------------------------------------------------------------------

eng::Transform* InGameManager::GetRandomSpawn(const std::vector<SpawnPoint>& available,
                                              std::vector<SpawnPoint>& used, Team team) {
    // Picks a random live point that is not yet in `used` and records it there, so successive
    // calls spread the ships out. Returns null only when the list is empty or holds no live point;
    // callers then skip the ship.
    const char* side = TeamName(team);
    if (available.empty()) {
        eng::Log::Warning("[InGameManager] Lista de spawns para {} está vacía o es null!", side);
        return nullptr;
    }
    auto isUsed = [&used](const SpawnPoint& p) {
        return std::any_of(used.begin(), used.end(),
                           [&p](const SpawnPoint& u) { return u.Get() == p.Get(); });
    };
    std::vector<eng::Transform*> candidates;
    for (const SpawnPoint& point : available) {
        if (point.Alive() && !isUsed(point)) candidates.push_back(point.Get());
    }
    // More ships than points: start over instead of failing. With three points, the fourth ship
    // clears the list and chooses among all three again, so it can share a spot with an earlier
    // ship.
    if (candidates.empty()) {
        eng::Log::Warning(
            "[InGameManager] Todos los spawns de {} han sido usados. Reiniciando lista.", side);
        used.clear();
        for (const SpawnPoint& point : available) {
            if (point.Alive()) candidates.push_back(point.Get());
        }
        if (candidates.empty()) {
            eng::Log::Error("[InGameManager] No hay spawns válidos para {}!", side);
            return nullptr;
        }
    }
    const int count = static_cast<int>(candidates.size());
    const int index = Rng().Next(0, count);
    eng::Transform* chosen = candidates[static_cast<size_t>(index)];
    // Recorded after any restart above, so the list then holds just this point and the next call
    // avoids it.
    used.emplace_back(chosen);
    eng::Log::Info("[InGameManager] Spawn seleccionado para {}: {} (índice {}/{})", side,
                   chosen->name(), index, count - 1);
    return chosen;
}

// Forgets both sides' taken points, making the full lists available again; the ships themselves
// are not touched.
void InGameManager::ClearUsedSpawns() {
    usedPlayerSpawns_.clear();
    usedAiSpawns_.clear();
    eng::Log::Info("[InGameManager] Spawns usados limpiados para nueva ronda");
}

// Derives the order from the point's place in its list, so it does not depend on when the ship was
// created. Enemy points are offset by 1000: index 2 gives 2 for the player and 1002 for the AI,
// which keeps the ranges apart while the player has fewer than 1000 points.
int InGameManager::GetSpawnOrderIndex(const eng::Transform* spawn, Team team) const {
    const auto& list = SpawnsOf(team);
    for (size_t i = 0; i < list.size(); ++i) {
        if (spawn && list[i].Get() == spawn)
            return static_cast<int>(i) + (team == Team::Ally ? 0 : 1000);
    }
    // Also reached with a null spawn. The counter is static, which is why a const method can
    // advance it, and asking twice for the same unknown point gives two different numbers.
    return globalSpawnOrder++;
}

// Linear search for the closest live point of one side. On a tie the earlier one wins, because
// only a strictly smaller distance replaces it. Returns null when no point is alive, which
// GetSpawnOrderIndex accepts.
eng::Transform* InGameManager::GetSpawnFromPosition(eng::Vec3 position, Team team) const {
    eng::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const SpawnPoint& point : SpawnsOf(team)) {
        eng::Transform* t = point.Get();
        if (!t) continue;
        const float d = eng::Vec3::Distance(t->position(), position);
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    return nearest;
}

// --- creating ships ----------------------------------------------------------------------

ShipUnit* InGameManager::SetUpSpawnedShip(eng::GameObject& ship, const ArmyShip& armyShip,
                                          Team team) {
    // Shared by fresh and upgraded ships. The caller must have checked the definition, which is
    // dereferenced here. Team, definition and stats are set before NotifyUnitSpawned, so the unit
    // is complete when it is announced, and its death is tracked from then on. Returns null, with
    // nothing set up, if the object has no ShipUnit.
    ShipUnit* unit = ship.GetComponent<ShipUnit>();
    if (!unit) return nullptr;
    unit->SetupTeam(team);
    unit->SetShipDefinition(armyShip.definition->id);
    unit->SetCombatStats(armyShip.definition, armyShip.currentTier);
    NotifyUnitSpawned(unit, team);
    TrackDeath(unit);
    return unit;
}

ShipUnit* InGameManager::SpawnOneShip(const ArmyShip* armyShip, eng::Transform* spawn, Team team) {
    // Guarded because the validity check comes after this line.
    const eng::ObjectTemplate* shipTemplate = armyShip ? armyShip->Template() : nullptr;
    // Everything is checked before anything is created, so a failed call leaves no half-built ship
    // and plays no sound.
    if (!armyShip || !armyShip->definition || !spawn || !shipTemplate) {
        eng::Log::Warning(
            "[InGameManager] SpawnOneShip: faltan referencias (barco: {}, spawn: {}, template: {})",
            armyShip ? armyShip->DisplayName() : "null", spawn ? spawn->name() : "null",
            shipTemplate ? shipTemplate->name : "null");
        return nullptr;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayUnitSpawn();
    eng::GameObject* ship =
        eng::World::Instantiate(*shipTemplate, spawn->position(), spawn->rotation());
    ShipUnit* unit = SetUpSpawnedShip(*ship, *armyShip, team);
    // Without a ShipUnit the object stays in the scene and still pops in, but it gets no place in
    // the turn order and the caller receives null.
    if (unit) {
        if (auto* turns = TurnManager::Instance())
            turns->RegisterUnitWithSpawnOrder(unit, GetSpawnOrderIndex(spawn, team));
    } else {
        eng::Log::Warning("[InGameManager] El template {} no tiene ShipUnit", shipTemplate->name);
    }
    PopIn(*ship, spawnPopDuration, spawnPopEase);
    return unit;
}

// Swaps the ship on the water for its next form at the same position, heading and turn order. The
// entry must already carry its new tier, as it does when PerformUpgrade calls this.
void InGameManager::ReplaceUpgradedShipInScene(const ArmyShip* upgradedShip, Team team) {
    if (!upgradedShip || !upgradedShip->definition) return;
    const ShipDefinition& def = *upgradedShip->definition;
    const int newTier = upgradedShip->currentTier;
    // Assumes the upgrade raised the tier by exactly one: for a ship now at tier 2, the search is
    // for the tier 1 object.
    const int oldTier = newTier - 1;
    const eng::ObjectTemplate* oldTemplate = def.GetTemplateForTier(oldTier);
    // The unit is found by the template name of its old tier, with the definition's stored name as
    // the fallback when there is no template.
    const std::string oldName =
        oldTemplate ? oldTemplate->name : def.GetTemplateNameForTier(oldTier);

    auto& units = team == Team::Ally ? allyUnits_ : enemyUnits_;
    auto found = units.end();
    // An empty name must not be searched for: BaseObjectName also returns empty for blank object
    // names, so it could match an unrelated ship.
    if (!oldName.empty()) {
        // Two ships of the same definition and tier share a name, so the one listed first is
        // taken, whichever army entry was upgraded.
        found = std::find_if(units.begin(), units.end(), [&oldName](const eng::Ref<ShipUnit>& u) {
            return u.Alive() && BaseObjectName(u->gameObject().name()) == oldName;
        });
    }
    // Nothing in the scene changes here, but the army entry keeps its new tier, so the new form
    // appears the next time SpawnArmyShips creates it.
    if (found == units.end()) {
        eng::Log::Warning("[InGameManager] No se encontró la unidad a upgradear para {}",
                          def.displayName);
        return;
    }
    // The pointer and the pose are saved now because the list entry is erased and the object
    // destroyed below.
    ShipUnit* old = found->Get();
    const eng::Vec3 position = old->transform().position();
    const eng::Quat rotation = old->transform().rotation();
    // Minus one means no known order and makes SpawnUpgradedShip work one out from the position.
    int preserved = -1;
    if (auto* turns = TurnManager::Instance()) {
        // Must be read before the unit is unregistered on the next line; the new form takes over
        // this number and so keeps its place.
        preserved = turns->GetUnitSpawnOrder(old);
        turns->UnregisterUnitSpawnOrder(old);
        eng::Log::Info("[InGameManager] Preservando spawn order: {} para upgrade de {}", preserved,
                       def.displayName);
    }
    // A swap is not a loss: the death handler is dropped and the unit leaves its side's list
    // before the object goes away.
    UntrackDeath(old);
    units.erase(found);
    // Out of the simulation at once: destruction waits for the end of the frame, and the new form
    // is created on the same spot, so the two hulls would push each other apart in between.
    old->gameObject().SetActive(false);
    eng::World::Destroy(&old->gameObject());

    SpawnUpgradedShip(upgradedShip, position, rotation, team, preserved);
    eng::Log::Info("[InGameManager] Replaced {} T{} → T{} in scene", def.displayName, oldTier,
                   newTier);
}

ShipUnit* InGameManager::SpawnUpgradedShip(const ArmyShip* armyShip, eng::Vec3 position,
                                           eng::Quat rotation, Team team, int preservedSpawnOrder) {
    // Template() reflects the entry's current tier, so the upgrade has to be applied before this
    // call.
    const eng::ObjectTemplate* shipTemplate = armyShip ? armyShip->Template() : nullptr;
    if (!armyShip || !armyShip->definition || !shipTemplate) {
        eng::Log::Warning("[InGameManager] SpawnUpgradedShip: faltan refs.");
        return nullptr;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayUnitUpgrade();
    eng::GameObject* ship = eng::World::Instantiate(*shipTemplate, position, rotation);
    ShipUnit* unit = SetUpSpawnedShip(*ship, *armyShip, team);
    if (unit) {
        if (auto* turns = TurnManager::Instance()) {
            // Zero is a valid order, hence the test for >= 0. A preserved 1002 is reused as it is;
            // with -1, the order comes from the point nearest to the ship, for example 1 for the
            // player's second point.
            const int order = preservedSpawnOrder >= 0
                                  ? preservedSpawnOrder
                                  : GetSpawnOrderIndex(GetSpawnFromPosition(position, team), team);
            turns->RegisterUnitWithSpawnOrder(unit, order);
            eng::Log::Info("[InGameManager] Barco upgradeado registrado con spawn order: {}",
                           order);
        }
    } else {
        eng::Log::Warning("[InGameManager] El template upgradeado {} no tiene ShipUnit",
                          shipTemplate->name);
    }
    // Slightly quicker than a normal spawn: 0.28 s with the default 0.35 s. The ease is fixed and
    // does not follow spawnPopEase.
    PopIn(*ship, spawnPopDuration * 0.8f, eng::Ease::OutBack);
    return unit;
}

void InGameManager::PopIn(eng::GameObject& ship, float duration, eng::Ease ease) {
    // Only the picture pops in: scaling the ship itself would shrink its hull and weapon areas to
    // nothing, and the physics leaves zero-size shapes out of the simulation.
    ShipAI* ai = ship.GetComponent<ShipAI>();
    // Prefers the visual named by ShipAI and falls back to the first child. A ship with neither
    // appears at full size with no animation.
    eng::Transform* picture = ai ? ai->Visual() : nullptr;
    if (!picture && ship.transform().childCount() > 0) picture = ship.transform().GetChild(0);
    if (!picture) return;
    // The final scale has to be read before the picture is set to zero, or the tween would have
    // zero as its goal.
    const eng::Vec3 target = picture->localScale();
    picture->setLocalScale(eng::Vec3::Zero());
    // Not targeted at the picture: the idle rocking clears the picture's tweens when it starts.
    // A ship that starts to sink or fall meanwhile keeps its own animation.
    eng::Ref<eng::Transform> ref = picture;
    // The tween outlives this call, so its lambdas hold Refs by value instead of pointers.
    // hasOwner tells a ship that never had a ShipAI, which should still animate, from one whose
    // ShipAI has since been destroyed, which should not.
    eng::Ref<ShipAI> owner = ai;
    const bool hasOwner = ai != nullptr;
    eng::Tweens::To([ref] { return ref ? ref->localScale() : eng::Vec3::Zero(); },
                    [ref, owner, hasOwner](eng::Vec3 scale) {
                        // Once the ship is dying or gone, the tween keeps running but stops
                        // writing, leaving the scale to the sinking or falling animation.
                        if (!ref || (hasOwner && (!owner || owner->IsDying()))) return;
                        ref->setLocalScale(scale);
                    },
                    target, duration)
        .SetEase(ease)
        .SetLink(ref);
}

// --- spawning routines -------------------------------------------------------------------

eng::TimedRoutine InGameManager::SpawnExistingArmies() {
    // Without the incremental army nothing carries over between rounds, so there is nothing to
    // respawn.
    if (!enableIncrementalArmy) co_return;
    if (!playerArmy_.empty()) {
        eng::Log::Info("[InGameManager] Spawneando ejército previo del jugador: {} unidades",
                       playerArmy_.size());
        // The fleets appear one after the other: the AI's first ship waits until the player's last
        // one is placed.
        co_await SpawnArmyShips(playerArmy_, Team::Ally, "Jugador (Previo)");
    }
    if (!aiArmy_.empty() && revealAISpawn) {
        eng::Log::Info("[InGameManager] Spawneando ejército previo de la IA: {} unidades",
                       aiArmy_.size());
        co_await SpawnArmyShips(aiArmy_, Team::Enemy, "IA (Previo)");
    }
    if (!playerArmy_.empty() || !aiArmy_.empty()) co_await eng::WaitForSeconds(postRevealPause);
}

// The army is taken by value because this routine suspends between ships. Its own copy keeps the
// list stable and the entries alive even if the manager's army changes meanwhile.
eng::TimedRoutine InGameManager::SpawnArmyShips(Army army, Team team, std::string teamName) {
    auto& used = team == Team::Ally ? usedPlayerSpawns_ : usedAiSpawns_;
    for (size_t i = 0; i < army.size(); ++i) {
        const ArmyShip* entry = army[i].get();
        // Broken entries are skipped without using up a spawn point or a pause.
        if (!entry || !entry->definition) continue;
        eng::Transform* point = GetRandomSpawn(SpawnsOf(team), used, team);
        if (!point) {
            eng::Log::Warning("[InGameManager] No hay spawn disponible para {} del {}",
                              entry->DisplayName(), teamName);
            continue;
        }
        SpawnOneShip(entry, point, team);
        eng::Log::Info("[InGameManager] {} - Spawneada unidad {}/{}: {} (T{})", teamName, i + 1,
                       army.size(), entry->DisplayName(), entry->currentTier);
        // Pauses between ships but not after the last: three ships give two pauses, 0.4 s in
        // total.
        if (i + 1 < army.size()) co_await eng::WaitForSeconds(0.2f);
    }
}

eng::TimedRoutine InGameManager::SpawnNewlySelectedUnits() {
    // With no army to add to, the picks are shown by the separate reveal routine instead.
    if (!enableIncrementalArmy) {
        co_await SpawnDraftReveal_Both();
        co_return;
    }
    if (playerShipR_) {
        if (auto* point = GetRandomSpawn(playerDraftSpawns, usedPlayerSpawns_, Team::Ally)) {
            // A temporary entry at tier 1 is enough: the unit is given its definition and tier
            // during the call, and the lasting entry was already added to the army when the pick
            // was made.
            const ArmyShip fresh(playerShipR_, 1);
            SpawnOneShip(&fresh, point, Team::Ally);
            eng::Log::Info("[InGameManager] Nueva unidad del jugador spawneada: {}",
                           fresh.DisplayName());
            // Lets the pop finish and then holds before the AI's ship: 0.35 + 1.0 = 1.35 s with
            // the defaults. There is no wait if no spawn point was found.
            co_await eng::WaitForSeconds(spawnPopDuration + delayBetweenReveals);
        }
    }
    // aiShipR_ is null when the AI had no pick in this draft, so only sides that actually drafted
    // add a ship here.
    if (aiShipR_ && revealAISpawn) {
        if (auto* point = GetRandomSpawn(aiDraftSpawns, usedAiSpawns_, Team::Enemy)) {
            const ArmyShip fresh(aiShipR_, 1);
            SpawnOneShip(&fresh, point, Team::Enemy);
            eng::Log::Info("[InGameManager] Nueva unidad de la IA spawneada: {}",
                           fresh.DisplayName());
            // The closing pause uses postRevealPause, so it is shorter: 0.35 + 0.4 = 0.75 s with
            // the defaults.
            co_await eng::WaitForSeconds(spawnPopDuration + postRevealPause);
        }
    }
}

// Reveal used when armies do not grow: the player's ship first, then the AI's, with the same
// pauses as the incremental path.
eng::TimedRoutine InGameManager::SpawnDraftReveal_Both() {
    if (auto* point = GetRandomSpawn(playerDraftSpawns, usedPlayerSpawns_, Team::Ally)) {
        const ArmyShip fresh(playerShipR_, 1);
        SpawnOneShip(&fresh, point, Team::Ally);
        co_await eng::WaitForSeconds(spawnPopDuration + delayBetweenReveals);
    } else {
        eng::Log::Warning("[InGameManager] No hay spawns de jugador disponibles!");
    }
    // With the AI reveal switched off, the routine ends here, taking no AI spawn point and adding
    // no second pause.
    if (!revealAISpawn) co_return;
    if (auto* point = GetRandomSpawn(aiDraftSpawns, usedAiSpawns_, Team::Enemy)) {
        const ArmyShip fresh(aiShipR_, 1);
        SpawnOneShip(&fresh, point, Team::Enemy);
        co_await eng::WaitForSeconds(spawnPopDuration + postRevealPause);
    } else {
        eng::Log::Warning("[InGameManager] No hay spawns de IA disponibles!");
    }
}

}  // namespace game
