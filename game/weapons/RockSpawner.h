#pragma once
// Drops extra rocks onto the map inside a rectangle, each with a small pop-in: fade in, scale up
// past full size and settle, with a wobble of its rotation. Dropped rocks are marked as round
// hazards, so the match clears them when the next round starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace eng {
struct ObjectTemplate;
class GameObject;
}  // namespace eng

namespace game {

class RockSpawner : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    const eng::ObjectTemplate* rockTemplate = nullptr;
    eng::Ref<eng::Transform> rocksParent;
    eng::Ref<eng::Transform> area;  // the spawn rectangle's frame
    eng::Vec2 size{8, 5};           // in area's local units
    float spawnScaleTime = 0.35f;
    float settleTime = 0.12f;
    float overshootScale = 1.08f;
    eng::Ease spawnEase = eng::Ease::OutBack;
    float punchAngle = 8.0f;  // degrees
    float punchTime = 0.35f;
    // A dropped rock lands at least this far (centre to centre) from every rock and ship, so it
    // never appears on top of one; a point is drawn again up to `placementTries` times, and a
    // rock that finds no room is not dropped.
    float clearance = 1.3f;
    int placementTries = 24;

    // Drops `number` rocks at random points of the area; nothing for zero or less.
    void SpawnRocks(int number);

  private:
    eng::GameObject* SpawnOne();
    bool IsClear(eng::Vec3 at) const;
};

}  // namespace game
