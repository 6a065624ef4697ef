#include "game/effects/SeaAmbience.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/art/ArtSprites.h"
#include "game/effects/RubberDuckIdle.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace a = ui::anchor;

CartoonFoamTopFlow* AddWorldFoam(eng::Transform& parent, const std::string& name,
                                 const std::string& picture, eng::Vec3 at, float width,
                                 CartoonFoamTopFlow::Direction direction, float cycleSeconds,
                                 int order) {
    eng::GameObject* strip = eng::GameObject::Create(name, &parent);
    strip->transform().setLocalPosition(at);
    const eng::SpritePtr sprite = art::ArtSprites::Get(picture);
    const float height = sprite ? sprite->size().y : 0.5f;
    for (const char* segment : {"SegmentA", "SegmentB"}) {
        eng::GameObject* object = eng::GameObject::Create(segment, &strip->transform());
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        renderer->setSprite(sprite);
        renderer->setDrawMode(eng::SpriteDrawMode::Tiled);
        renderer->setSize({width, height});
        renderer->setSortingOrder(order);
    }
    // Both segments start together; Play puts B one width behind A.
    auto* foam = strip->AddComponent<CartoonFoamTopFlow>();
    foam->autoWidthFromSprite = false;  // the tiled width, whatever the strip's tilt
    foam->segmentWidth = width;
    foam->direction = direction;
    foam->cycleSeconds = cycleSeconds;
    foam->alphaMin = 0.55f;
    return foam;
}

RubberDuckIdle* AddWorldDecoration(eng::Transform& parent, const std::string& name,
                                   const std::string& picture, eng::Vec3 at, float scale,
                                   float degrees, int order) {
    // The drift owns the decoration's own turn and scale, so the picture sits on a child.
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    object->transform().setLocalPosition(at);
    object->transform().setLocalScale({scale, scale, 1});
    eng::GameObject* look = eng::GameObject::Create("Look", &object->transform());
    look->transform().setLocalEulerAngles({0, 0, degrees});
    auto* renderer = look->AddComponent<eng::SpriteRenderer>();
    renderer->setSprite(art::ArtSprites::Get(picture));
    renderer->setSortingOrder(order);
    return object->AddComponent<RubberDuckIdle>();
}

CartoonFoamTopFlow* AddUiFoam(eng::RectTransform& parent, const std::string& name,
                              const std::string& picture, float y, float height, int tiles,
                              CartoonFoamTopFlow::Direction direction, float cycleSeconds) {
    const eng::SpritePtr sprite = art::ArtSprites::Get(picture);
    const float aspect = sprite && sprite->size().y > 0 ? sprite->size().x / sprite->size().y : 6;
    const float tile = height * aspect;
    const float width = tile * static_cast<float>(std::max(tiles, 1));
    eng::RectTransform* strip = ui::Box(parent, name, a::kCenter, {0, y}, {width, height});
    for (const char* segment : {"SegmentA", "SegmentB"}) {
        eng::RectTransform* box = ui::Box(*strip, segment, a::kCenter, {0, 0}, {width, height});
        box->gameObject().AddComponent<eng::CanvasGroup>();  // the segment's shimmer
        for (int i = 0; i < tiles; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * tile - width / 2;
            ui::Picture(*box, "Tile", picture, a::kCenter, {x, 0}, {tile, height})
                ->setRaycastTarget(false);
        }
    }
    auto* foam = strip->gameObject().AddComponent<CartoonFoamTopFlow>();
    foam->autoWidthFromSprite = false;
    foam->segmentWidth = width;
    foam->direction = direction;
    foam->cycleSeconds = cycleSeconds;
    foam->alphaMin = 0.55f;
    // Canvas units: a bob of a few pixels, not of 0.05 of one.
    foam->bobAmplitude = height * 0.08f;
    return foam;
}

RubberDuckIdle* AddUiDecoration(eng::RectTransform& parent, const std::string& name,
                                const std::string& picture, eng::Vec2 at, eng::Vec2 size,
                                float degrees) {
    eng::RectTransform* box = ui::Box(parent, name, a::kCenter, at, size);
    eng::UIImage* look = ui::Picture(*box, "Look", picture, a::kCenter, {0, 0}, size);
    look->setRaycastTarget(false);
    look->setPreserveAspect(true);
    look->transform().setLocalEulerAngles({0, 0, degrees});
    auto* duck = box->gameObject().AddComponent<RubberDuckIdle>();
    // The defaults are world units; a canvas unit is a pixel of the 1080-wide screen.
    duck->driftRadius = size.x * 0.12f;
    duck->maxNudge = size.x * 0.4f;
    return duck;
}

eng::Vec2 NudgeImpulse(eng::Vec2 decoration, eng::Vec2 impact, float strength, float radius) {
    if (radius <= 0 || strength == 0) return {};
    const eng::Vec2 away = decoration - impact;
    const float distance = away.Magnitude();
    if (distance >= radius) return {};
    // Straight on top of the impact there is no "away": push it up the screen.
    const eng::Vec2 direction = distance > 1e-4f ? away * (1.0f / distance) : eng::Vec2{0, 1};
    return direction * (strength * (1.0f - distance / radius));
}

int NudgeDecorationsAround(eng::Vec2 impact, float strength, float radius) {
    // A nudge only moves the picture, and where nothing is drawn decorations do not move at all;
    // looking every object over for them at each hit would be wasted.
    if (eng::Renderer::IsHeadless()) return 0;
    int nudged = 0;
    eng::World::ForEachObjectOfType<RubberDuckIdle>([&](RubberDuckIdle* duck) {
        if (eng::RectTransform::Of(&duck->transform())) return;  // UI ones are not on the sea
        const eng::Vec3 p = duck->transform().position();
        const eng::Vec2 push = NudgeImpulse({p.x, p.y}, impact, strength, radius);
        if (push.x == 0 && push.y == 0) return;
        duck->Nudge(push);
        ++nudged;
    });
    return nudged;
}

}  // namespace game
