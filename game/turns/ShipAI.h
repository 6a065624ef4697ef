#pragma once
// A ship as a combatant: health and the damage it takes from every source, knockback, who is hurt
// when two ships ram, hit flash, smoke, the two-layer health bar, the death sequence, the idle
// rocking of its visual, and the attack window of its weapons after each launch.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/turns/Damageable.h"
#include "game/turns/ShipWeapon.h"

namespace eng {
class Rigidbody2D;
class ParticleSystem;
class Slider;
class SpriteRenderer;
}  // namespace eng

namespace game {

class ShipUnit;

class ShipAI : public eng::Component, public Damageable {
  public:
    // --- authored -----------------------------------------------------------------------
    int maxHealth = 100;
    eng::Ref<eng::Slider> healthGreen;  // front bar, jumps to the new value
    eng::Ref<eng::Slider> healthRed;    // back bar, catches up with the front one
    float redCatchupSpeed = 0.8f;       // bar fraction per second
    float redStartDelay = 0.0f;
    eng::Ref<eng::ParticleSystem> debrishParticleSystem;  // every hit
    eng::Ref<eng::ParticleSystem> shipDamaged;            // smoke at half health or below
    eng::Ref<eng::Rigidbody2D> rb;    // unassigned: first rigid body on the ship or its children
    eng::Ref<eng::Transform> visual;  // unassigned: the ship's first child
    eng::Ref<eng::Transform> visualFlash;
    eng::Ref<eng::GameObject> targetLine;  // aiming line while the ship is dragged
    std::vector<eng::Ref<ShipWeapon>> shooters;
    float attackWindowSeconds = 2.0f;
    float sinkDuration = 2.0f;
    float fadeOutDuration = 1.0f;
    std::vector<eng::Ref<eng::ParticleSystem>> foamSystems;
    float idleTiltDegrees = 3.0f;
    float idleTiltTime = 1.2f;
    float idleBobOffset = 0.04f;
    int collisionDamageBase = 10;  // ram damage when the rammer has no ShipUnit
    float knockbackOnHit = 12.0f;
    float minKnockbackForce = 4.0f;
    float maxImpactVelocity = 12.0f;
    float flashDuration = 0.12f;
    float offSetHitTime = 0.1f;  // collisions ignored this long after ram damage

    // Damage numbers start no higher than this world height (the battle's HUD sets it).
    static inline float damageNumberCeiling = 1e9f;
    // The colour of a damage number, by the side that dealt it.
    static eng::Color DamageNumberColour(const DamageSource& source);

    // The ship most recently launched; set and cleared by the turn system.
    static inline eng::Ref<ShipAI> currentAttacker;

    // --- damage -------------------------------------------------------------------------
    using Damageable::TakeDamage;
    void TakeDamage(int amount, eng::Vec2 hitDirection, float knockbackImpulse,
                    const DamageSource& source) override;
    // Drops the ship over a cliff: dead at once, and its wreck stops colliding at once.
    void TakeDamageCliff() override;
    // What a hit from `dealer` (a ship, or null for the map) of this kind is, for TakeDamage.
    static DamageSource SourceFrom(const ShipAI* dealer, DamageKind kind);
    // The last hit this ship took (its cause of death once it sank).
    const DamageSource& LastDamageSource() const { return lastSource_; }
    // The turn system launched this ship; pushes from anything else are counted from here.
    void NoteLaunched();
    // Something other than the ship's own launch moved it since (a hit, a blast, a bump).
    bool PushedSinceLaunch() const { return pushedSinceLaunch_; }
    bool IsAlive() const override { return currentHealth_ > 0; }
    int CurrentHealth() const { return currentHealth_; }
    int MaxHealth() const { return maxHealth; }
    // maxHealth = max(1, newMax); refill sets health to the maximum.
    void SetMaxHealth(int newMax, bool refill);

    // --- weapons window -----------------------------------------------------------------
    void EnableAttacksForThisLaunch(float windowSeconds);
    void EnableAttacksForThisLaunch() { EnableAttacksForThisLaunch(attackWindowSeconds); }
    void DisableAttacks();

    // --- visuals ------------------------------------------------------------------------
    void StartIdleAnimation();
    void StopIdleAnimation();
    void PauseFoamSystems();
    eng::Rigidbody2D* Rigidbody() const { return rb.Get(); }
    // The body's linear velocity; empty when the ship has no rigid body.
    std::optional<eng::Vec2> BodyVelocity() const;
    // An instantaneous impulse on the body (velocity change = impulse / mass); none without one.
    void ApplyImpulse(eng::Vec2 impulse);
    eng::Transform* Visual() const { return visual.Get(); }

    // Whether `ship` belongs to the side that is acting now (it deals ram damage, takes none).
    static bool IsShipFromActiveTeam(const ShipAI* ship);
    // Ram knockback for an impact speed: min..max force, full force at maxImpactVelocity.
    float KnockbackForSpeed(float impactSpeed) const;
    // Game time until which contacts are ignored.
    double LastHit() const { return lastHit_; }
    bool IsDying() const { return dying_; }

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Die();
    float HealthFraction() const;
    void FindMissingReferences();
    void FindBody();
    void FindFlashSprite();
    void DisableCollider();
    // effects
    void PlayHitSound();
    void PlayDieSound();
    void ShowDamageNumber(int amount, const DamageSource& source);
    void AnnounceSinking();
    void PlayDebris();
    void PlayDamageSmoke();
    void Flash();
    void ClearFlash();
    void PlayDeathEffects();
    void FadeOutSprites();
    void CompleteVisualTweens();
    void StopBarAndDeathTweens();
    // health bars
    void InitHealthBars();
    void SetFrontBar(float value);
    void RaiseBackBarTo(float value);
    void UpdateHealthBars();
    void DrainBarsToZero();

    int currentHealth_ = 0;
    double lastHit_ = 0;
    DamageSource lastSource_;
    bool pushedSinceLaunch_ = false;
    bool dying_ = false;
    bool healthInitialised_ = false;
    eng::Ref<eng::SpriteRenderer> flashSprite_;
    struct TweenSet;  // running tween handles, kept out of the header
    TweenSet& tw();
    std::shared_ptr<TweenSet> tweens_;
    std::optional<float> bobBaseY_;  // the visual's resting height
};

}  // namespace game
