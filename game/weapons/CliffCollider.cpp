/*
 * Kills a living ship that enters the trigger and then plays its fall over the next frames.
 * OnTriggerEnter2D filters by layer, component and life, and StartFall does the rest: damage,
 * push, a delayed freeze of the body, and two tweens on the visual that shrink and spin it. The
 * shrink tween's completion ends the fall by spawning the effect and destroying the ship. Since
 * the ship object outlives its death by fallDuration, the deferred steps hold Refs and check the
 * ship before touching it.
 */
#include "game/weapons/CliffCollider.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/services/SoundManager.h"
#include "game/turns/LaunchPredictor.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponUtil.h"

namespace game {

using eng::Log;

void CliffCollider::Awake() {
    cliffCollider = GetComponent<eng::Collider2D>();
    if (cliffCollider && !cliffCollider->isTrigger()) {
        cliffCollider->setIsTrigger(true);
        Log::Warning("[CliffCollider] Collider en {} se configuró como Trigger automáticamente.",
                     name());
    }
    // Launches are planned to stay out of this area.
    HazardAreas::Register(cliffCollider.Get());
}

// Pairs with the Register in Awake, so launch planning stops avoiding an area that is gone.
void CliffCollider::OnDestroy() {
    HazardAreas::Unregister(cliffCollider.Get());
}

void CliffCollider::OnTriggerEnter2D(eng::Collider2D& other) {
    if ((shipLayers & eng::LayerMask::Of(other.gameObject().layer())) == 0) return;
    ShipAI* ship = ShipOnObject(other);
    if (!ship) {
        if (showDebugInfo) {
            Log::Info("[CliffCollider] {} no tiene componente ShipAI", other.gameObject().name());
        }
        return;
    }
    // A falling ship stays in the world until its tween ends and may touch the area again; this
    // check keeps a second fall from starting.
    if (!ship->IsAlive()) {
        if (showDebugInfo) Log::Info("[CliffCollider] {} ya está muerto", ship->name());
        return;
    }
    if (showDebugInfo) Log::Info("[CliffCollider] {} cayó por el precipicio!", ship->name());
    StartFall(*ship);
}

void CliffCollider::StartFall(ShipAI& ship) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnInitFalling();
    // Death comes before any animation, so the ship already counts as dead while it is still seen
    // falling.
    if (ship.IsAlive()) {
        ship.TakeDamageCliff();
        if (showDebugInfo) {
            Log::Info("[CliffCollider] {} eliminado inmediatamente por caída", ship.name());
        }
    }
    eng::GameObject& shipObject = ship.gameObject();
    if (auto* body = shipObject.GetComponent<eng::Rigidbody2D>()) {
        // Only the direction of pushDirection matters, not its length: the defaults {-1, 0} and 15
        // give an impulse of (-15, 0), and {-2, 0} would give the same.
        const eng::Vec2 push = pushDirection.Normalized() * pushForce;
        body->AddForce(push, eng::ForceMode2D::Impulse);
        if (showDebugInfo) {
            Log::Info(
                "[CliffCollider] Aplicando empujón a {0}: dirección ({1:.2f}, {2:.2f}), fuerza {3}",
                ship.name(), pushDirection.x, pushDirection.y, pushForce);
        }
        // The freeze waits so that the impulse can carry the ship outward for kFreezeDelay first;
        // stopping the body here would cancel the push.
        StartRoutine(FreezeBody(&shipObject));
    }
    ship.PauseFoamSystems();

    eng::Transform* visual = ship.Visual();
    // A ship that names no visual falls back to its first child; with no child either, it is
    // removed at once below.
    if (!visual && shipObject.transform().childCount() > 0) {
        visual = shipObject.transform().GetChild(0);
    }
    ship.StopIdleAnimation();
    eng::Tweens::Kill(&shipObject.transform());
    if (!visual) {
        // Nothing to animate: the ship simply goes over the edge.
        SpawnFallEffect(shipObject.transform().position());
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnGroundHit();
        eng::World::Destroy(&shipObject);
        return;
    }
    // Tweens already running on the visual would go on writing its scale or rotation against the
    // two started below.
    eng::Tweens::Kill(visual);

    eng::Ref<eng::Transform> visualRef = visual;
    eng::Ref<eng::GameObject> shipRef = &shipObject;
    eng::Ref<CliffCollider> self = this;
    // Relative to the present scale, so a visual at 2 with shrinkScale 0.1 ends at 0.2.
    const eng::Vec3 endScale = visual->localScale() * shrinkScale;
    eng::Tweens::To([visualRef] { return visualRef->localScale(); },
                    [visualRef](eng::Vec3 s) { visualRef->setLocalScale(s); }, endScale,
                    fallDuration)
        .SetEase(fallEase)
        .SetTarget(visual)
        .SetLink(visual)
        .OnComplete([self, shipRef] {
            // Something else may have removed the ship during the fall. If only the cliff is gone,
            // the effect is skipped but the ship is still destroyed.
            if (!shipRef.Alive()) return;
            const eng::Vec3 at = shipRef->transform().position();
            if (self.Alive()) self->SpawnFallEffect(at);
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnGroundHit();
            eng::World::Destroy(shipRef.Get());
        });
    // Two full turns, not the shortest way round.
    const eng::Vec3 start = visual->localEulerAngles();
    // The turn is tweened as a plain number from 0 to 720 and added to the starting z angle, since
    // interpolating between equal orientations would show no spin. With InQuad, half the time
    // gives a quarter of the turn, 180 degrees.
    eng::Tweens::To([] { return 0.0f; },
                    [visualRef, start](float turn) {
                        visualRef->setLocalEulerAngles({start.x, start.y, start.z + turn});
                    },
                    720.0f, fallDuration)
        .SetEase(eng::Ease::InQuad)
        .SetTarget(visual)
        .SetLink(visual);
    if (showDebugInfo) {
        Log::Info("[CliffCollider] Iniciando animación de caída para {}", ship.name());
    }
}

// Takes a Ref because the ship can be destroyed during the wait. The velocities are cleared as
// well as the type changed, because a kinematic body ignores forces but keeps moving at the
// velocity it has.
eng::TimedRoutine CliffCollider::FreezeBody(eng::Ref<eng::GameObject> ship) {
    co_await eng::WaitForSeconds(kFreezeDelay);
    if (!ship.Alive()) co_return;
    if (auto* body = ship->GetComponent<eng::Rigidbody2D>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
        body->setBodyType(eng::RigidbodyType2D::Kinematic);
    }
}

void CliffCollider::SpawnFallEffect(eng::Vec3 position) {
    if (fallEffectTemplate) {
        eng::GameObject* effect = SpawnEffect(fallEffectTemplate, position);
        auto* particles = effect->GetComponentInChildren<eng::ParticleSystem>(true);
        if (particles) {
            particles->Play();
            if (!particles->main.loop) {
                // Waits for the emission plus the longest particle life, so one emitted at the
                // very end still finishes: a duration of 1 s and a lifetime up to 0.5 s give 1.5
                // s. A looping effect gets no timed removal here.
                eng::World::Destroy(effect,
                                    particles->main.duration + particles->main.startLifetime.max);
            }
        } else {
            Log::Warning("[CliffCollider] El efecto {} no tiene ParticleSystem",
                         fallEffectTemplate->name);
            eng::World::Destroy(effect, 5.0f);
        }
        if (showDebugInfo) {
            Log::Info(
                "[CliffCollider] Efecto instanciado: {0} en posición ({1:.2f}, "
                "{2:.2f}, {3:.2f})",
                effect->name(), position.x, position.y, position.z);
        }
    }
    if (fallSound) fallSound->Play();
}

}  // namespace game
