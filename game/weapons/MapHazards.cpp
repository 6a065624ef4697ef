/*
 * Assembles the map's hazards in code from the constants in MapHazardsLayout. BuildMapHazards
 * first installs the ship outfitter and separates the weapon layers, then hangs everything under
 * one "Hazards" object: fixed rocks, cliffs made by BuildCliff, the spawner with its round drop,
 * and the duck. Components are added and then given their fields, so their settings come from here
 * rather than from their defaults.
 */
#include "game/weapons/MapHazards.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/CliffCollider.h"
#include "game/weapons/PendulumSwing2D.h"
#include "game/weapons/RockSpawner.h"
#include "game/weapons/RoundRockDrop.h"
#include "game/weapons/ShipWeapons.h"
#include "game/weapons/WeaponArt.h"
#include "game/weapons/WeaponLayers.h"
#include "game/weapons/WeaponTemplates.h"

namespace game {

namespace {

using L = MapHazardsLayout;

void BuildCliff(eng::Transform& parent, const std::string& name, const CliffSpot& spot) {
    const eng::Vec2 push{spot.pushX, 0};
    eng::GameObject* cliff = eng::GameObject::Create(name, &parent);
    cliff->transform().setPosition({spot.x, spot.y, 0});
    auto* area = cliff->AddComponent<eng::BoxCollider2D>();
    area->setSize({spot.width, spot.height});
    area->setIsTrigger(true);
    auto* edge = cliff->AddComponent<CliffCollider>();
    edge->shipLayers = WeaponLayers::ShipMask();
    edge->pushDirection = push;
    edge->fallEffectTemplate = WeaponTemplates::FallEffect();

    // The art is a shoreline with the land above the water; turned a quarter so the land lies
    // outward, beyond the edge of the sea.
    eng::GameObject* art = eng::GameObject::Create("Art", &cliff->transform());
    // A positive quarter turn takes the art's up side to the left, so a cliff that pushes left
    // (pushX -1) has its land on the left; the other side turns the opposite way.
    art->transform().setLocalEulerAngles({0, 0, push.x < 0 ? 90.0f : -90.0f});
    auto* sprite = art->AddComponent<eng::SpriteRenderer>();
    sprite->setSprite(WeaponArt::Sprite("cliff/edge"));
    sprite->setSortingOrder(2);
    if (const eng::SpritePtr& s = sprite->sprite()) {
        const eng::Vec2 size = s->size();
        // A sprite with an empty side would make the divisions below divide by zero.
        if (size.x > 0 && size.y > 0) {
            // After the quarter turn the art's x axis runs along the strip's height, hence height
            // over size.x, while its y axis is made one unit deep. For a strip 0.8 high and a
            // sprite of 4 by 2 units the scale is 0.2 by 0.5. The trigger's own width plays no
            // part.
            art->transform().setLocalScale({spot.height / size.x, 1.0f / size.y, 1});
        }
    }
}

}  // namespace

void BuildMapHazards(eng::Transform& root) {
    ShipWeapons::InstallOutfitter();
    WeaponLayers::SeparateAreas();
    eng::GameObject* hazards = eng::GameObject::Create("Hazards", &root);

    int index = 0;
    for (const auto& at : L::kRocks) {
        eng::GameObject* rock =
            eng::World::Instantiate(*WeaponTemplates::Rock(), {at[0], at[1], 0},
                                    eng::Quat::Identity(), &hazards->transform());
        rock->setName(fmt::format("Rock_{}", index++));
    }
    // Cliffs are numbered from 0 again, apart from the rocks.
    index = 0;
    for (const CliffSpot& spot : L::kCliffs)
        BuildCliff(hazards->transform(), fmt::format("Cliff_{}", index++), spot);

    eng::GameObject* dropArea = eng::GameObject::Create("RockDropArea", &hazards->transform());
    eng::GameObject* spawnerObject = eng::GameObject::Create("RockSpawner", &hazards->transform());
    auto* spawner = spawnerObject->AddComponent<RockSpawner>();
    spawner->rockTemplate = WeaponTemplates::Rock();
    spawner->rocksParent = &hazards->transform();
    spawner->area = &dropArea->transform();
    // The rectangle is centred on the drop area's origin, so 5.0 by 2.6 means up to 2.5 to either
    // side and 1.3 up or down.
    spawner->size = {L::kDropWidth, L::kDropHeight};
    auto* drop = spawnerObject->AddComponent<RoundRockDrop>();
    drop->spawner = spawner;
    drop->rocksPerRound = L::kRocksPerRound;

    // A rubber duck bobbing on a line at the top corner of the sea.
    eng::GameObject* ornament = eng::GameObject::Create("SwingingDuck", &hazards->transform());
    ornament->transform().setPosition({-3.4f, 6.3f, 0});
    eng::GameObject* duck = eng::GameObject::Create("Duck", &ornament->transform());
    // The duck hangs below its parent, and the swing is added to the parent: turning that pivot
    // carries the duck along an arc instead of spinning it in place.
    duck->transform().setLocalPosition({0, -0.35f, 0});
    duck->transform().setLocalScale({0.6f, 0.6f, 1});
    auto* duckSprite = duck->AddComponent<eng::SpriteRenderer>();
    duckSprite->setSprite(WeaponArt::Sprite("decor/duck"));
    duckSprite->setSortingOrder(3);
    ornament->AddComponent<PendulumSwing2D>();
}

}  // namespace game
