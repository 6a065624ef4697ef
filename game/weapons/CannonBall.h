#pragma once
// The cannons' projectile: a rigid body sent off with a velocity that damages the first ship of the
// other side it touches, once. It passes its own side's hulls for a short grace time after firing
// (it leaves from inside its own hull) and vanishes silently on them after that. Anything that is
// not a ship leaves its flight to physics.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/turns/Damageable.h"

namespace eng {
class AudioSource;
class Collider2D;
struct Collision2D;
struct ObjectTemplate;
class Transform;
}  // namespace eng

namespace game {

class CannonBall : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    int baseDamage = 25;
    float knockbackForce = 20.0f;
    float lifeTime = 10.0f;
    bool destroyOnAnyHit = true;
    uint32_t collisionLayers = eng::LayerMask::kAll;
    const eng::ObjectTemplate* impactFX = nullptr;
    eng::Ref<eng::AudioSource> impactAudio;
    float selfCollisionGraceTime = 0.2f;
    DamageSource source;  // who fired it; set at launch

    void Initialize(int damage, const std::string& shooterTag);
    void Initialize(const std::string& shooterTag) { Initialize(baseDamage, shooterTag); }

    int AssignedDamage() const { return assignedDamage; }
    bool HasHit() const { return hasHit; }
    const std::string& ShooterTag() const { return shooterTag; }
    eng::Rigidbody2D* Body() const { return rb.Get(); }

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

  protected:
    void Awake() override;

  private:
    void HandleContact(eng::Collider2D* other, const eng::Collision2D* collision);
    void HitShip(class ShipAI& ship, const eng::Collision2D* collision);

    double spawnTime = 0;
    eng::Ref<eng::Rigidbody2D> rb;
    std::string shooterTag;
    int assignedDamage = 25;
    bool hasHit = false;
};

// Creates a ball from `projectileTemplate` at the muzzle, gives it the damage and side, and sends
// it along `direction` at `speed`. Returns the ball's object.
eng::GameObject* LaunchCannonBall(const eng::ObjectTemplate& projectileTemplate,
                                  const eng::Transform& muzzle, eng::Vec2 direction, float speed,
                                  int damage, const ShipAI* side);

}  // namespace game
