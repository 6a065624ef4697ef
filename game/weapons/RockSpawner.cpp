/*
 * Places rocks at random points that keep their distance from other rocks and living ships, then
 * animates their arrival. SpawnRocks calls SpawnOne for each rock, which draws points until
 * IsClear accepts one, instantiates the template, marks it as a round hazard and starts the fade,
 * scale and wobble side by side.
 */
#include "game/weapons/RockSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/RoundHazard.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/RockHazard2D.h"

namespace game {

void RockSpawner::SpawnRocks(int number) {
    if (number <= 0 || !rockTemplate || !area) return;
    // The number counts tries at a rock: one that finds no room is not made up for later.
    for (int i = 0; i < number; ++i) SpawnOne();
}

bool RockSpawner::IsClear(eng::Vec3 at) const {
    auto near = [&](const eng::Component& c) {
        return eng::Vec2::Distance(eng::Vec2(at), eng::Vec2(c.transform().position())) < clearance;
    };
    bool clear = true;
    eng::World::ForEachObjectOfType<RockHazard2D>([&](const RockHazard2D* rock) {
        // The variable holds only the latest answer, so returning it must end the walk at the
        // first blocker, or a later rock would overwrite the false. Rocks about to be destroyed
        // don't block.
        clear = rock->IsDestroyPending() || !near(*rock);
        return clear;
    });
    if (!clear) return false;
    eng::World::ForEachObjectOfType<ShipAI>([&](const ShipAI* ship) {
        clear = !ship->IsAlive() || !near(*ship);
        return clear;
    });
    return clear;
}

eng::GameObject* RockSpawner::SpawnOne() {
    eng::Vec3 at;
    bool found = false;
    // At least one point is drawn, even if placementTries is zero or negative.
    for (int attempt = 0; attempt < std::max(1, placementTries) && !found; ++attempt) {
        const float x = eng::Random::Range(-size.x / 2, size.x / 2);
        const float y = eng::Random::Range(-size.y / 2, size.y / 2);
        // The point is drawn in the area's own frame, so moving, turning or scaling the area moves
        // the drop zone with it.
        at = area->TransformPoint({x, y, 0});
        found = IsClear(at);
    }
    if (!found) {
        eng::Log::Info("[RockSpawner] Sin sitio libre para otra roca");
        return nullptr;
    }
    eng::GameObject* rock =
        eng::World::Instantiate(*rockTemplate, at, eng::Quat::Identity(), rocksParent.Get());
    // A template that already carries the mark doesn't get a second one.
    if (!rock->GetComponent<RoundHazard>()) rock->AddComponent<RoundHazard>();

    for (eng::SpriteRenderer* sprite : rock->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        eng::Ref<eng::SpriteRenderer> ref = sprite;
        sprite->setAlpha(0);
        // With the default spawnScaleTime of 0.35 s the fade takes about 0.3 s, so the rock is
        // opaque just before it reaches its largest size.
        eng::Tweens::To([ref] { return ref->color().a; }, [ref](float a) { ref->setAlpha(a); },
                        1.0f, 0.85f * spawnScaleTime)
            .SetTarget(sprite)
            .SetLink(sprite);
    }

    eng::Transform* t = &rock->transform();
    eng::Ref<eng::Transform> ref = t;
    t->setLocalScale({0, 0, 0});
    auto scaleTo = [ref](float s, float seconds) {
        return eng::Tweens::To([ref] { return ref->localScale(); },
                               [ref](eng::Vec3 v) { ref->setLocalScale(v); }, eng::Vec3{s, s, s},
                               seconds);
    };
    // By default the scale goes from 0 to 1.08 in 0.35 s and settles to 1 in another 0.12 s. The
    // end scale is 1 whatever scale the template had.
    eng::Tweens::NewSequence()
        .Append(scaleTo(overshootScale, spawnScaleTime).SetEase(spawnEase))
        .Append(scaleTo(1.0f, settleTime).SetEase(eng::Ease::OutQuad))
        .SetTarget(t)
        .SetLink(t);
    // Runs beside the sequence without conflict, since it writes only the rotation and the
    // sequence only the scale.
    eng::Tweens::Punch([ref] { return ref->localEulerAngles().z; },
                       [ref](float z) {
                           ref->setLocalEulerAngles({0, 0, z});
                       },
                       punchAngle, punchTime, 8, 0.9f)
        .SetTarget(t)
        .SetLink(t);
    return rock;
}

}  // namespace game
