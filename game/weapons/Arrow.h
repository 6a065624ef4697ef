#pragma once
// A homing arrow. Not moved by physics: every frame it flies straight at its target's current
// position, swells and shrinks along the way to suggest an arc, and hits by distance. A target
// that vanishes in flight leaves the arrow flying to the last known point, where it hurts whatever
// enemy ship it finds.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/turns/Damageable.h"

namespace eng {
class AudioSource;
class TrailRenderer;
struct ObjectTemplate;
}  // namespace eng

namespace game {

class Arrow : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    int baseDamage = 30;
    float knockbackForce = 15.0f;
    float lifeTime = 15.0f;
    float moveSpeed = 12.0f;
    float impactDistance = 0.3f;
    bool rotateTowardsTarget = true;
    float rotationSpeed = 720.0f;  // degrees per second
    bool useScaleEffect = true;
    float minScale = 1.0f;
    float maxScale = 2.0f;
    // Over 0..1; empty means the built-in 4t(1-t) swell.
    std::function<float(float)> scaleCurve = DefaultScaleCurve;
    eng::Ref<eng::Transform> arrowVisual;  // unset: the first child, or the arrow itself
    const eng::ObjectTemplate* impactFX = nullptr;
    eng::Ref<eng::AudioSource> impactAudio;
    eng::Ref<eng::TrailRenderer> trailRenderer;
    bool snapLookAtOnSpawn = true;
    DamageSource source;  // who fired it; set by the shooter

    // Ease-in-out from (0, 0) to (1, 1).
    static float DefaultScaleCurve(float t);

    void Initialize(int damage, const std::string& shooterTag, eng::Transform* target);
    void Initialize(const std::string& shooterTag, eng::Transform* target) {
        Initialize(baseDamage, shooterTag, target);
    }
    void InitializeWithPosition(int damage, const std::string& shooterTag,
                                eng::Vec3 targetPosition);
    void ForceImpact();
    void SetDamage(int newDamage) { assignedDamage = newDamage; }
    void SetMovementSettings(float speed, float distance);
    void SetScaleSettings(float newMinScale, float newMaxScale, bool enabled);

    int AssignedDamage() const { return assignedDamage; }
    bool HasHit() const { return hasHit; }
    bool IsMoving() const { return isMoving; }
    const std::string& ShooterTag() const { return shooterTag; }
    eng::Vec3 TargetWorldPos() const { return targetWorldPos; }
    eng::Transform* Target() const { return targetTransform.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Begin(const std::string& tag, int damage);
    void Move(float dt);
    void TurnVisual(eng::Vec2 direction, float maxDegrees);
    void ScaleVisual();
    void PerformImpact();

    std::string shooterTag;
    int assignedDamage = 30;
    bool hasHit = false;
    bool isMoving = false;
    eng::Ref<eng::Transform> targetTransform;
    eng::Vec3 startWorldPos;
    eng::Vec3 targetWorldPos;
    double spawnTime = 0;
    float totalDistance = 0;
    eng::Vec3 originalScale{1, 1, 1};
    float planeZ = 0;
};

}  // namespace game
