#include "game/weapons/RockSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/RoundHazard.h"

namespace game {

void RockSpawner::SpawnRocks(int number) {
    if (number <= 0 || !rockTemplate || !area) return;
    for (int i = 0; i < number; ++i) SpawnOne();
}

eng::GameObject* RockSpawner::SpawnOne() {
    const float x = eng::Random::Range(-size.x / 2, size.x / 2);
    const float y = eng::Random::Range(-size.y / 2, size.y / 2);
    const eng::Vec3 at = area->TransformPoint({x, y, 0});
    eng::GameObject* rock =
        eng::World::Instantiate(*rockTemplate, at, eng::Quat::Identity(), rocksParent.Get());
    if (!rock->GetComponent<RoundHazard>()) rock->AddComponent<RoundHazard>();

    for (eng::SpriteRenderer* sprite : rock->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        eng::Ref<eng::SpriteRenderer> ref = sprite;
        sprite->setAlpha(0);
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
    eng::Tweens::NewSequence()
        .Append(scaleTo(overshootScale, spawnScaleTime).SetEase(spawnEase))
        .Append(scaleTo(1.0f, settleTime).SetEase(eng::Ease::OutQuad))
        .SetTarget(t)
        .SetLink(t);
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
