/*
 * Turns a ship's definition, tier and card power level into rounded life, ram and ranged damage,
 * and dresses the ship for its side. The side must be set before the stats are computed, because
 * it decides whether the stored handicap counts. Computed life then goes to the ShipAI and ranged
 * damage to the weapons. Death is announced once, guarded by a flag.
 */
#include "game/battle/ShipUnit.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/UIImage.h"
#include "game/battle/RangedWeapon.h"
#include "game/battle/ShipPowerLevel.h"
#include "game/cards/ShipDefinition.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"

namespace game {

int ShipUnit::RoundStat(float value) {
    return eng::math::RoundToInt(value);
}

float ShipUnit::LevelMultiplier(int powerLevel) {
    return ShipDefinition::LevelMultiplier(powerLevel);
}

// Repeats the arithmetic of SetCombatStats without the handicap, so a change to either formula
// must be made in both. A null definition gives all zeros.
ShipUnit::Stats ShipUnit::PlayerStats(const ShipDefinition* definition, int tier) {
    Stats s;
    if (!definition) return s;
    const float m = LevelMultiplier(ShipPowerLevel(definition));
    // Tiers 1, 2 and 3 give factors 1.0, 1.5 and 2.0.
    const float t = static_cast<float>(tier - 1) * 0.5f + 1.0f;
    // Rounds after the level and again after the tier, and the order matters: life 10 at
    // multiplier 1.25 is 12.5, rounded to 12, and tier 2 makes it 18, while a single rounding of
    // 18.75 would give 19.
    s.life =
        RoundStat(t * static_cast<float>(RoundStat(m * static_cast<float>(definition->maxLife))));
    s.melee = RoundStat(
        t * static_cast<float>(RoundStat(m * static_cast<float>(definition->meleeAttack))));
    // The multiplier itself is rounded first: 1.4 counts as 1 and 1.6 as 2, so a base of 10 gives
    // 10 or 20 before the tier.
    s.distance = RoundStat(t * static_cast<float>(definition->distanceAttack * RoundStat(m)));
    return s;
}

void ShipUnit::Awake() {
    if (applyOnAwake) SetupTeam(initialTeam);
}

void ShipUnit::SetCombatStats(const ShipDefinition* definition, int tier) {
    // Without a definition the earlier stats, name and weapon damage stay as they were.
    if (!definition) {
        eng::Log::Warning("[ShipUnit] SetCombatStats: ShipDefinition es null en {}",
                          gameObject().name());
        return;
    }
    displayName_ = definition->GetDisplayNameForTier(tier);
    const int power = ShipPowerLevel(definition);
    if (team_ == game::Team::Ally || team_ == game::Team::Enemy) {
        float m = LevelMultiplier(power);
        if (team_ == game::Team::Enemy) {
            handicap_ = eng::PreferencesStore::Get().GetInt("Handicap", 0);
            // The handicap shifts the power level, not the finished stats, so its effect follows
            // the level curve.
            m = LevelMultiplier(power + handicap_);
        }
        maxLife_ = RoundStat(m * static_cast<float>(definition->maxLife));
        meleeDamage_ = RoundStat(m * static_cast<float>(definition->meleeAttack));
        // Weapons scale by whole steps of the level multiplier, unlike life and rams.
        distanceDamage_ = definition->distanceAttack * RoundStat(m);
    }
    const float t = static_cast<float>(tier - 1) * 0.5f + 1.0f;
    maxLife_ = RoundStat(t * static_cast<float>(maxLife_));
    meleeDamage_ = RoundStat(t * static_cast<float>(meleeDamage_));
    distanceDamage_ = RoundStat(t * static_cast<float>(distanceDamage_));

    if (auto* ai = GetComponent<ShipAI>()) ai->SetMaxHealth(maxLife_, true);
    // Weapons are handed the number rather than reading it from here, so it must be pushed again
    // whenever it changes.
    ApplyDistanceDamageToCannons();
    eng::Log::Info(
        "[ShipUnit] {} configurado T{} - MaxLife: {}, MeleeDamage: {}, DistanceDamage: {}",
        gameObject().name(), tier, maxLife_, meleeDamage_, distanceDamage_);
}

void ShipUnit::ApplyDistanceDamageToCannons() {
    std::vector<RangedWeapon*> weapons = gameObject().GetComponentsInChildren<RangedWeapon>();
    for (RangedWeapon* weapon : weapons) weapon->SetDamage(distanceDamage_);
    if (!weapons.empty()) {
        eng::Log::Info("[ShipUnit] Aplicado daño {} a {} shooters en {}", distanceDamage_,
                       weapons.size(), gameObject().name());
    }
}

// Any side but Ally takes the enemy tag, facing and tint, but enemy art and badge need Enemy
// exactly, so None shows neither side's visuals.
void ShipUnit::SetupTeam(game::Team team) {
    team_ = team;
    const bool ally = team == game::Team::Ally;
    const std::string& tag = ally ? allyTag : enemyTag;
    if (tag.empty()) {
        eng::Log::Warning("[ShipUnit] Tag vacío para el equipo en {}", gameObject().name());
    } else {
        gameObject().setTag(tag);
    }
    if (auto* target = rotationTarget.Get())
        target->setLocalEulerAngles({0, 0, ally ? 180.0f : 0.0f});
    if (auto* bar = healthBarImage.Get()) bar->setColor(ally ? allyHealthColor : enemyHealthColor);
    if (auto* v = allyBadge.Get()) v->SetActive(ally);
    if (auto* v = allyVisual.Get()) v->SetActive(ally);
    if (auto* v = enemyBadge.Get()) v->SetActive(team == game::Team::Enemy);
    if (auto* v = enemyVisual.Get()) v->SetActive(team == game::Team::Enemy);
}

AttackMode ShipUnit::GetRandomAttackMode() const {
    AttackMode modes[2];
    int count = 0;
    // Available modes are packed at the front of the array, so the draw below covers just the
    // filled slots.
    if (HasFlag(availableAttackModes, AttackMode::Impact)) modes[count++] = AttackMode::Impact;
    if (HasFlag(availableAttackModes, AttackMode::Lateral)) modes[count++] = AttackMode::Lateral;
    if (count == 0) {
        eng::Log::Warning(
            "[ShipUnit] {} no tiene modos de ataque configurados. Usando Impact por defecto.",
            gameObject().name());
        return AttackMode::Impact;
    }
    return modes[eng::Random::Range(0, count)];
}

void ShipUnit::Die() {
    // A second killing blow in the same frame must not announce the death twice.
    if (dead_) return;
    // Set before the announcement, so a listener that calls Die again returns at once.
    dead_ = true;
    OnDeath.Invoke(this);
    if (auto* turns = TurnManager::Instance()) turns->NotifyUnitDeath(this);
    eng::World::Destroy(this);
}

}  // namespace game
