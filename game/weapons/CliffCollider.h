#pragma once
// A cliff edge on the map: a trigger area where a living ship that drifts in dies at once and
// falls off, shrinking and spinning away before its object is removed. A ship already dead is
// ignored, so each ship falls at most once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {
class AudioSource;
class Collider2D;
class GameObject;
struct ObjectTemplate;
}  // namespace eng

namespace game {

class ShipAI;

class CliffCollider : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    uint32_t shipLayers = eng::LayerMask::kAll;
    float fallDuration = 2.0f;
    float shrinkScale = 0.1f;  // factor of the visual's scale at the end of the fall
    eng::Ease fallEase = eng::Ease::InBack;
    bool showDebugInfo = true;
    eng::Vec2 pushDirection{-1, 0};
    float pushForce = 15.0f;
    const eng::ObjectTemplate* fallEffectTemplate = nullptr;
    eng::Ref<eng::AudioSource> fallSound;

    static constexpr float kFreezeDelay = 0.1f;  // seconds from the push to the body's freeze

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // Plays the fall effect at `position` (and the fall sound).
    void SpawnFallEffect(eng::Vec3 position);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void StartFall(ShipAI& ship);
    eng::TimedRoutine FreezeBody(eng::Ref<eng::GameObject> ship);

    eng::Ref<eng::Collider2D> cliffCollider;
};

}  // namespace game
