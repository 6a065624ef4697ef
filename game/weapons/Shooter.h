#pragma once
// Base of every ship-mounted weapon. It owns what all kinds share: the trigger area that notices
// targets, the test of what counts as a target, the armed flag (set only during the attack window
// after the ship's launch), the fire cooldown, the muzzle effects and the shot event. The kinds
// decide what a shot is and when it happens by overriding the hooks below (declared in the order
// the kinds rely on).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/TimedRoutine.h"
#include "game/battle/RangedWeapon.h"
#include "game/turns/ShipWeapon.h"

namespace eng {
class AudioSource;
struct ObjectTemplate;
}  // namespace eng

namespace game {

class ShipAI;

class Shooter : public ShipWeapon, public RangedWeapon {
  public:
    // --- authored -----------------------------------------------------------------------
    eng::Ref<eng::Transform> muzzle;  // unset: the weapon's own transform
    float fireCooldown = 0.4f;        // seconds of scaled time
    uint32_t targetLayers = eng::LayerMask::kAll;
    bool oneShotPerTargetEntry = true;
    bool alignMuzzleToTarget = true;
    eng::Ref<eng::AudioSource> audioSource;              // played once per shot
    const eng::ObjectTemplate* muzzleFlashFX = nullptr;  // copied at the muzzle per shot
    // shadowTarget (the aiming marker) comes from ShipWeapon.

    // Raised after each completed shot with the weapon itself; a hook for presentation.
    eng::Event<Shooter*> OnShot;

    bool IsActive() const { return isActive; }
    bool IsOnCooldown() const { return isOnCooldown; }
    ShipAI* ParentShip() const { return parentShip.Get(); }
    eng::Collider2D* TriggerCollider() const { return triggerCollider.Get(); }
    eng::Vec2 LastShotDirection() const { return lastShotDirection; }
    // Colliders already fired at during the current activation.
    int ShotTargetCount() const { return static_cast<int>(shotTargets.size()); }

    // --- hooks, in slot order -------------------------------------------------------------
  protected:
    void Awake() override;  // InitializeComponents, then ValidateSetup

  public:
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    // Development aid: the outline of the area and the last shot, for a debug overlay.
    virtual void OnDrawGizmosSelected();

  protected:
    virtual void InitializeComponents();
    virtual void ValidateSetup();
    virtual void HandleTargetEntry(eng::Collider2D& other);
    virtual void HandleTargetExit(eng::Collider2D& other);

  public:
    virtual bool IsValidTarget(eng::Collider2D* target) const;
    virtual bool CanShoot() const;
    virtual void Shoot(eng::Vec2 targetPosition) = 0;

  protected:
    virtual void PlayEffects();
    virtual void StartCooldown();
    virtual eng::TimedRoutine CooldownRoutine();

  public:
    virtual void Activate();
    void ActivateForWindow(float seconds) override;
    void Deactivate() override;

  protected:
    virtual eng::TimedRoutine DeactivateAfterSeconds(float seconds);
    virtual void DrawDebugGizmos();

  public:
    void SetDamage(int damage) override;

  protected:
    // Sets isActive; a disarmed weapon's Stay hook does nothing, so it is idle meanwhile.
    void SetArmed(bool armed);
    // Raises OnShot when anyone listens.
    void TriggerShotEvent();
    // The base disarming without the kind's override (the kinds that fire on disarm call it
    // once their shot is out).
    void BaseDeactivate();
    bool HasShotAt(const eng::Collider2D& collider) const;
    void RememberShot(eng::Collider2D& collider);
    // The parent ship's object tag; empty without a parent ship.
    const std::string& OwnTag() const;
    // Turns the muzzle about the view axis so its x axis points along `direction`.
    void AimMuzzle(eng::Vec2 direction);
    eng::Vec2 MuzzlePosition() const;

    bool isActive = false;
    bool isOnCooldown = false;
    eng::Ref<eng::Collider2D> triggerCollider;  // the first 2D collider on the weapon's object
    // Recycled memory: shooters come with the ships of every round.
    std::vector<eng::Ref<eng::Collider2D>, eng::pool::Allocator<eng::Ref<eng::Collider2D>>>
        shotTargets;
    eng::Ref<ShipAI> parentShip;
    eng::Vec2 lastShotDirection;
};

}  // namespace game
