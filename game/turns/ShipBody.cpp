#include "game/turns/ShipBody.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/ArtKit.h"
#include "game/art/ArtSprites.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

eng::GameObject* AddHullSprite(eng::Transform& parent, const char* name, eng::SpritePtr sprite,
                               int order) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    renderer->setSprite(std::move(sprite));
    renderer->setSortingOrder(order);
    return object;
}

}  // namespace

int ShipLayer() {
    int layer = eng::Layers::NameToLayer(kShipLayerName);
    if (layer < 0) {
        eng::Layers::Define(kShipLayerIndex, kShipLayerName);
        layer = kShipLayerIndex;
    }
    return layer;
}

ShipBodyParts AddShipBody(eng::GameObject& root, const art::HullStyle& style, int tier,
                          const ShipBodySettings& settings) {
    tier = std::clamp(tier, 1, 3);
    ShipBodyParts parts;
    root.setLayer(ShipLayer());

    parts.body = root.AddComponent<eng::Rigidbody2D>();
    parts.body->setGravityScale(0);
    parts.body->setMass(settings.mass);
    parts.body->setLinearDamping(settings.linearDamping);
    parts.body->setAngularDamping(settings.angularDamping);
    // The hull's heading is the visual's; collisions must not spin the ship's frame (bars and
    // labels hang off it).
    parts.body->setFreezeRotation(true);

    // Bow along -Y; longer hulls at higher tiers, as the art draws them.
    const float length = (0.8f + 0.12f * static_cast<float>(tier)) * style.length;
    const float beam = std::max(0.35f, length * style.beam * 1.4f);
    parts.hull = root.AddComponent<eng::CapsuleCollider2D>();
    parts.hull->setDirection(eng::CapsuleDirection2D::Vertical);
    parts.hull->setSize({beam, length});

    parts.visual = eng::GameObject::Create("Visual", &root.transform());
    // Sprites are shared by every ship of a look, so respawning fleets each round adds no textures.
    auto hull = [&](art::ArtSide side) { return art::ArtSprites::Ship(style, side, tier); };
    parts.allyVisual =
        AddHullSprite(parts.visual->transform(), "AllyHull", hull(art::ArtSide::Ally), 10);
    parts.enemyVisual =
        AddHullSprite(parts.visual->transform(), "EnemyHull", hull(art::ArtSide::Enemy), 10);
    parts.flash = AddHullSprite(parts.visual->transform(), "Flash",
                                art::ArtSprites::Silhouette(hull(art::ArtSide::Ally)), 11);

    // The aiming line the turn system points along the launch while this ship is dragged.
    parts.targetLine = eng::GameObject::Create("TargetLine", &root.transform());
    auto* line = parts.targetLine->AddComponent<eng::LineRenderer>();
    line->setSprite(art::ArtSprites::Get("line/soft"));
    line->setStartWidth(0.22f);
    line->setEndWidth(0.08f);
    line->setPositionCount(2);
    line->setSortingOrder(12);  // over the hull, so a weak pull still shows
    parts.targetLine->SetActive(false);

    parts.ai = root.AddComponent<ShipAI>();
    parts.ai->rb = parts.body;
    parts.ai->visual = &parts.visual->transform();
    parts.ai->visualFlash = &parts.flash->transform();
    parts.ai->targetLine = parts.targetLine;
    return parts;
}

}  // namespace game
