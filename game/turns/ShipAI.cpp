// Health, damage intake, death and the weapons window of a ship.
#include "game/turns/ShipAI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/BattleEvents.h"
#include "game/turns/ShipAITweens.h"
#include "game/turns/TurnManager.h"

namespace game {

using eng::Log;

// Carries a ship from its first health value to its sinking. Hits come in through TakeDamage,
// which lowers health, records the source and calls Die once nothing is left, while
// TakeDamageCliff kills outright. Both ways of dying set dying_ before they announce the sinking,
// then tell the ShipUnit, switch off the hull and shut the weapons. References must be resolved
// before the bars and flash sprite are set up, and healthInitialised_ keeps a refill made before
// Start from being overwritten.
void ShipAI::Start() {
    FindMissingReferences();
    if (!healthInitialised_) currentHealth_ = maxHealth;
    healthInitialised_ = true;
    InitHealthBars();
    FindFlashSprite();
}

void ShipAI::FindMissingReferences() {
    if (!visual && transform().childCount() > 0) visual = transform().GetChild(0);
    // A missing visual is tolerated: idle rocking is skipped, and a ship that dies from damage is
    // deactivated at once instead of sinking.
    if (!visual) {
        Log::Warning(
            "[ShipAI] Visual transform not assigned on {}. Create a child object for visual "
            "animations.",
            gameObject().name());
    }
    FindBody();
}

void ShipAI::SetMaxHealth(int newMax, bool refill) {
    maxHealth = std::max(1, newMax);
    if (refill) {
        currentHealth_ = maxHealth;
        healthInitialised_ = true;
    }
    // Without a refill, health is only ever cut: 80 of 100 becomes 50 of 50 when the maximum drops
    // to 50, but stays 80 of 200 when it rises to 200.
    currentHealth_ = std::min(currentHealth_, maxHealth);
    SetFrontBar(HealthFraction());
    RaiseBackBarTo(HealthFraction());
}

float ShipAI::HealthFraction() const {
    // The casts keep the fraction: 30 of 100 must give 0.3, where integer division would give 0.
    return maxHealth > 0 ? static_cast<float>(currentHealth_) / static_cast<float>(maxHealth) : 0;
}

const char* DamageKindName(DamageKind kind) {
    switch (kind) {
        case DamageKind::Ram:
            return "ram";
        case DamageKind::Arrow:
            return "arrow";
        case DamageKind::Bomb:
            return "bomb";
        case DamageKind::Cannon:
            return "cannon";
        case DamageKind::Shockwave:
            return "shockwave";
        case DamageKind::Rock:
            return "rock";
        case DamageKind::Cliff:
            return "cliff";
        case DamageKind::Unknown:
            break;
    }
    return "unknown";
}

DamageSource ShipAI::SourceFrom(const ShipAI* dealer, DamageKind kind) {
    DamageSource source;
    source.kind = kind;
    // With no dealer, the source carries nothing but its kind.
    if (!dealer) return source;
    source.dealerShip = &dealer->gameObject();
    if (const ShipUnit* unit = dealer->GetComponent<ShipUnit>()) {
        source.dealer = unit->Team();
        source.dealerName = unit->DisplayName();
    }
    // Covers both a dealer without a ShipUnit and a unit whose display name is empty.
    if (source.dealerName.empty()) source.dealerName = dealer->gameObject().name();
    return source;
}

void ShipAI::NoteLaunched() {
    pushedSinceLaunch_ = false;
}

void ShipAI::TakeDamage(int amount, eng::Vec2 hitDirection, float knockbackImpulse,
                        const DamageSource& source) {
    PlayHitSound();
    ShowDamageNumber(amount, source);
    PlayDebris();
    const int before = currentHealth_;
    // Clamped at both ends, so overkill stops at 0 and a negative amount cannot lift health above
    // maxHealth.
    currentHealth_ = std::clamp(currentHealth_ - amount, 0, maxHealth);
    // A wreck can still be hit, but its cause of death must stay the hit that sank it. This has to
    // be set before Die, because AnnounceSinking copies it into the record.
    if (!dying_) lastSource_ = source;
    if (knockbackImpulse > 0) {
        pushedSinceLaunch_ = true;
        ApplyImpulse(hitDirection.Normalized() * knockbackImpulse);
    }
    // Reports the health really lost: 50 damage on a ship with 20 left sends 20, although the
    // floating number shows 50. Listeners hear of the damage before they hear of the sinking.
    BattleEvents::OnDamage.Invoke(this, before - currentHealth_, source);
    if (currentHealth_ <= 0) {
        if (!dying_) {
            PlayDieSound();
            Die();
        }
    } else {
        Flash();
    }
    // Exactly half counts, so 50 of 100 already smokes.
    if (HealthFraction() <= 0.5f) PlayDamageSmoke();
    Log::Info("[ShipAI] {} recibió {} de daño. Vida: {}/{}", gameObject().name(), amount,
              currentHealth_, maxHealth);
    UpdateHealthBars();
}

void ShipAI::Die() {
    // A wreck is sunk once, however many hits arrive on the killing frame.
    if (dying_) return;
    // Set before listeners and the ShipUnit run, so a further hit they cause cannot start a second
    // sinking.
    dying_ = true;
    Log::Info("[ShipAI] {} ha sido destruido!", gameObject().name());
    AnnounceSinking();
    if (ShipUnit* unit = GetComponent<ShipUnit>()) unit->Die();
    DisableCollider();
    ClearFlash();
    StopIdleAnimation();
    DisableAttacks();
    DrainBarsToZero();
    PlayDeathEffects();
}

void ShipAI::TakeDamageCliff() {
    if (dying_) return;
    dying_ = true;
    currentHealth_ = 0;
    // Replaces the source of any earlier hit, so the sinking is recorded as a fall and not
    // credited to the last ship that did damage. This route raises no OnDamage and does not start
    // the sink and fade of Die.
    lastSource_ = SourceFrom(nullptr, DamageKind::Cliff);
    Log::Info("[ShipAI] {} ha sido destruido por precipicio!", gameObject().name());
    AnnounceSinking();
    if (ShipUnit* unit = GetComponent<ShipUnit>()) unit->Die();
    // The wreck goes over the edge: nothing may bump into it on the way down.
    DisableCollider();
    ClearFlash();
    StopIdleAnimation();
    CompleteVisualTweens();
    DisableAttacks();
    DrainBarsToZero();
    UpdateHealthBars();
}

void ShipAI::AnnounceSinking() {
    SinkRecord record;
    record.ship = this;
    if (const ShipUnit* unit = GetComponent<ShipUnit>()) record.side = unit->Team();
    record.cause = lastSource_;
    // True only for a fall by the ship launched last that nothing has pushed since. A ship bumped
    // by a team-mate on its way to the edge does not count.
    record.ownLaunch = lastSource_.kind == DamageKind::Cliff && currentAttacker.Get() == this &&
                       !pushedSinceLaunch_;
    BattleEvents::OnSunk.Invoke(record);
}

void ShipAI::EnableAttacksForThisLaunch(float windowSeconds) {
    for (auto& shooter : shooters) {
        if (ShipWeapon* weapon = shooter.Get()) weapon->ActivateForWindow(windowSeconds);
    }
    Log::Info("[ShipAI] {} activó {} shooters por {} segundos", gameObject().name(),
              shooters.size(), windowSeconds);
}

void ShipAI::DisableAttacks() {
    for (auto& shooter : shooters) {
        if (ShipWeapon* weapon = shooter.Get()) weapon->Deactivate();
    }
    Log::Info("[ShipAI] {} desactivó todos los shooters", gameObject().name());
}

bool ShipAI::IsShipFromActiveTeam(const ShipAI* ship) {
    if (!ship) return false;
    TurnManager* turns = TurnManager::Instance();
    if (turns && turns->IsTurnSystemActive()) {
        const ShipUnit* active = turns->CurrentActiveShip();
        // While the turn system runs but has no active ship, neither side is acting, and
        // currentAttacker is not consulted.
        if (!active) return false;
        const ShipUnit* unit = ship->GetComponent<ShipUnit>();
        // The whole side counts as acting, not just the launched ship. Without a running turn
        // system only currentAttacker does.
        return unit && unit->Team() == active->Team();
    }
    return currentAttacker.Get() == ship;
}

float ShipAI::KnockbackForSpeed(float impactSpeed) const {
    if (impactSpeed >= maxImpactVelocity) return knockbackOnHit;
    const float scaled =
        maxImpactVelocity > 0 ? impactSpeed / maxImpactVelocity * knockbackOnHit : knockbackOnHit;
    // With the defaults (4 to 12, full at 12), speed 6 gives 6, speed 2 is raised from 2 to 4, and
    // 12 or more gives 12.
    return std::max(minKnockbackForce, scaled);
}

void ShipAI::OnDisable() {
    StopBarAndDeathTweens();
    ClearFlash();
}

void ShipAI::OnDestroy() {
    OnDisable();
    StopIdleAnimation();
    // The reference is static and shared by all ships, so it is cleared only when it points to
    // this one; another ship's launch must stay recorded.
    if (currentAttacker.Get() == this) currentAttacker.Reset();
}

}  // namespace game
