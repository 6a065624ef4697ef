// Field walls: a mirror bounce for ships that hit a solid wall or enter a trigger wall.
#include "game/turns/LimitBouncer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

using eng::Log;
using eng::Vec2;

namespace {

// Replaces the velocity of a ship's body with its mirror image at the wall, by two routes that end
// in the same Bounce call. The contact route takes velocity and normal from the collision and is
// held back by a cooldown kept in lastBounceTime_ and hasBounced_. The trigger route reads the
// body's current velocity and derives the normal from the wall's closest point, without touching
// the cooldown. Both rely on the collider and body that Awake caches, and both leave bodies alone
// that are not dynamic or whose speed is below about 0.001.
constexpr float kTinySqr = 0.000001f;

float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * eng::kRad2Deg;
}

}  // namespace

bool LimitBouncer::IsInLayerMask(int layer, uint32_t mask) {
    return (eng::LayerMask::Of(layer) & mask) != 0;
}

void LimitBouncer::Awake() {
    myRb_ = GetComponent<eng::Rigidbody2D>();
    myCol_ = GetComponent<eng::Collider2D>();
}

Vec2 LimitBouncer::BounceVelocity(Vec2 v, Vec2 n) const {
    const float speed = v.Magnitude();
    // Leaves before the division by speed. It also means that minBounceSpeed cannot set a resting
    // body in motion.
    if (speed <= 0) return {};
    const Vec2 normal = n.Normalized();
    const Vec2 d = v / speed;
    // For v = (3, -4) and n = (0, 1), d is (0.6, -0.8), the dot product is -0.8 and r becomes
    // (0.6, 0.8). The normal enters twice, so flipping its sign gives the same result.
    const Vec2 r = d - normal * (2.0f * Vec2::Dot(d, normal));
    // The floor is applied last: speed 5 with multiplier 0.5 and boost 1 gives 3.5, which a
    // minimum of 4 lifts to 4.
    const float outSpeed = std::max(minBounceSpeed, speed * bounceMultiplier + extraBoost);
    return r * outSpeed;
}

void LimitBouncer::Bounce(eng::Rigidbody2D& body, Vec2 v, Vec2 n) {
    const Vec2 out = BounceVelocity(v, n);
    body.WakeUp();
    // The velocity is overwritten, not pushed, so the body's mass plays no part in the result.
    body.setVelocity(out);
    if (zeroAngular) body.setAngularVelocity(0);
    if (showDebugInfo) {
        Log::Info("[WB] {} rebotó a {} | In {:.1f}° -> Out {:.1f}° | vOut {:.2f}",
                  gameObject().name(), body.gameObject().name(), AngleOf(v), AngleOf(out),
                  out.Magnitude());
    }
}

void LimitBouncer::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::GameObject* other = collision.gameObject;
    if (!other) return;
    if (showDebugInfo) {
        Log::Info("[WB] Colisión de {} con {}", gameObject().name(), other->name());
    }
    if (eng::Collider2D* own = myCol_.Get(); own && own->isTrigger()) {
        if (showDebugInfo) {
            Log::Warning("[WB] {} es trigger: un muro trigger rebota por la ruta de trigger",
                         gameObject().name());
        }
        return;
    }
    const double now = eng::Time::time();
    // lastBounceTime_ starts at 0, so without hasBounced_ a contact in the first moments of game
    // time would look like a repeat and be dropped.
    if (hasBounced_ && now - lastBounceTime_ < bounceCooldown) return;
    if (!IsInLayerMask(other->layer(), bounceLayers)) return;

    eng::Rigidbody2D* body = collision.otherRigidbody;
    if (!body && collision.otherCollider) body = collision.otherCollider->attachedRigidbody();
    // The wall's own body counts as no body, so the wall cannot bounce itself.
    if (body == myRb_.Get()) body = nullptr;
    if (!body) {
        if (showDebugInfo) Log::Warning("[WB] {} no tiene Rigidbody2D.", other->name());
        return;
    }
    if (!body->isDynamic()) {
        if (showDebugInfo) {
            Log::Warning("[WB] El RB objetivo es {}. No se puede aplicar rebote.",
                         eng::RigidbodyTypeName(body->bodyType()));
        }
        return;
    }
    // The speed the ship came in with: by the time contact hooks run, the solver has already
    // taken the part into the wall out of the body's velocity.
    Vec2 v = collision.relativeVelocity;
    if (v.SqrMagnitude() < kTinySqr) v = body->velocity();
    if (v.SqrMagnitude() < kTinySqr) {
        if (showDebugInfo) Log::Warning("[WB] Velocidad de entrada ~0. Nada que rebotar.");
        return;
    }
    // The mirror needs a normal, and without a contact point there is none.
    if (collision.contactCount() == 0) return;
    Bounce(*body, v, collision.GetContact(0).normal);
    // Stamped only after a real bounce, so contacts turned away above do not start the cooldown.
    lastBounceTime_ = now;
    hasBounced_ = true;
}

void LimitBouncer::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Collider2D* own = myCol_.Get();
    if (!own || !own->isTrigger()) return;
    if (!IsInLayerMask(other.gameObject().layer(), bounceLayers)) return;
    eng::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || body == myRb_.Get() || !body->isDynamic()) return;
    const Vec2 v = body->velocity();
    if (v.SqrMagnitude() < kTinySqr) return;
    const Vec2 centre = other.bounds().center;
    Vec2 n = (centre - own->ClosestPoint(centre)).Normalized();
    // If the ship's centre coincides with the closest point, there is no direction to normalise.
    // Using the reverse of travel sends the ship straight back: (4, 0) leaves as (-4, 0) with the
    // default speed settings.
    if (n == Vec2{}) n = -v.Normalized();
    if (showDebugInfo) {
        Log::Info("[WB] Trigger-bounce {} en {}", body->gameObject().name(), gameObject().name());
    }
    Bounce(*body, v, n);
}

}  // namespace game
