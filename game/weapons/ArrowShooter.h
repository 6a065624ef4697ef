#pragma once
// The archer weapon: while the attack window is open it lists the enemy ships inside its circle
// and, while any are listed, fires one homing arrow at a random one of them every arrowFireRate
// seconds, with a cap on arrows in flight. It paces itself by that interval, not by the cooldown.
#include <vector>

#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/Shooter.h"

namespace eng {
class CircleCollider2D;
}

namespace game {

class ArrowShooter : public Shooter {
  public:
    // --- authored -----------------------------------------------------------------------
    const eng::ObjectTemplate* arrowTemplate = nullptr;  // carries an Arrow
    int arrowDamage = 30;
    float arrowFireRate = 1.5f;    // seconds between shots
    float detectionRadius = 6.0f;  // world units
    bool autoFire = true;
    int maxSimultaneousArrows = 5;

    int EnemiesInRange() const { return static_cast<int>(enemiesInRange.size()); }
    int ActiveArrows() const { return currentArrowCount; }
    bool IsFiring() const { return isFiring; }
    // Recycled memory: shooters come with the ships of every round.
    using EnemyList =
        std::vector<eng::Ref<eng::Transform>, eng::pool::Allocator<eng::Ref<eng::Transform>>>;
    const EnemyList& ListedEnemies() const { return enemiesInRange; }

    void SetArrowDamage(int newDamage);
    void SetFireRate(float newRate);
    void SetDetectionRadius(float newRadius);
    void SetMaxSimultaneousArrows(int newMax);

    void Shoot(eng::Vec2 targetPosition) override;
    void Activate() override;
    void ActivateForWindow(float seconds) override;
    void Deactivate() override;
    void SetDamage(int damage) override;

  protected:
    void InitializeComponents() override;
    void ValidateSetup() override;
    void HandleTargetEntry(eng::Collider2D& other) override;
    void HandleTargetExit(eng::Collider2D& other) override;
    void DrawDebugGizmos() override;

  private:
    // The enemy ship behind a collider (on its object or nearest ancestor), if it is one.
    eng::Transform* GetEnemyTransform(eng::Collider2D& collider) const;
    bool IsListed(const eng::Transform* ship) const;
    eng::TimedRoutine AutoFireRoutine();
    void FireArrowAtEnemy(eng::Transform* enemyTarget);
    eng::TimedRoutine TrackArrowLifetime(eng::Ref<eng::GameObject> arrow);
    void ApplyRadius();
    void StopFiring();

    eng::Ref<eng::CircleCollider2D> detectionCollider;
    EnemyList enemiesInRange;
    eng::RoutineHandle autoFireRoutine;
    int currentArrowCount = 0;
    bool isFiring = false;
};

}  // namespace game
