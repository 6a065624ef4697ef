#pragma once
// The bomber weapon: leaves a stick of timed bombs behind its ship the moment the ship is launched,
// and again whenever an enemy comes into its area during the attack window (one drop at a time).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/Shooter.h"

namespace game {

class BombDropShooter : public Shooter {
  public:
    // --- authored -----------------------------------------------------------------------
    const eng::ObjectTemplate* bombTemplate = nullptr;  // carries a Bomb
    eng::Ref<eng::Transform> spawnPoint;                // unset: the muzzle
    int bombDamage = 40;
    int bombCount = 1;          // bombs per drop
    float dropInterval = 0.2f;  // seconds between the bombs of one drop
    float dropDelay = 0.1f;     // seconds from the start of a drop to its first bomb
    bool oneDropPerTargetEntry = true;

    bool HasTriggeredDrop() const { return hasTriggeredDrop; }

    void SetBombDamage(int newDamage);
    void SetBombCount(int newCount);
    void SetDropDelay(float newDelay);
    void SetSpawnPoint(eng::Transform* newSpawnPoint);

    void Shoot(eng::Vec2 targetPosition) override;
    void Activate() override;
    void ActivateForWindow(float seconds) override;
    void SetDamage(int damage) override;

  protected:
    void InitializeComponents() override;
    void ValidateSetup() override;
    void HandleTargetEntry(eng::Collider2D& other) override;
    void DrawDebugGizmos() override;

  private:
    eng::TimedRoutine ExecuteBombDrop();
    void DropOneBomb();

    bool hasTriggeredDrop = false;
};

}  // namespace game
