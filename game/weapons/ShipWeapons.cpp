/*
 * Builds a ship's weapons as child objects, each with its shooter, its settings and, except for
 * the broadside, a trigger collider. InstallOutfitter registers a callback with the ship
 * templates; that callback looks up the loadout for the ship's definition and tier and hands it to
 * Mount. Mount runs MountOne for each entry and lists the resulting shooter in the ship's AI.
 */
#include "game/weapons/ShipWeapons.h"

#include <fmt/format.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Palette.h"
#include "game/battle/ShipTemplates.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/ArrowShooter.h"
#include "game/weapons/BombDropShooter.h"
#include "game/weapons/CannonDelayed.h"
#include "game/weapons/CannonShooter2D.h"
#include "game/weapons/ShockwaveShooter.h"
#include "game/weapons/WeaponArt.h"
#include "game/weapons/WeaponLayers.h"
#include "game/weapons/WeaponTemplates.h"

namespace game {

namespace {

namespace p = art::palette;

// Default detection radius of each kind when the mount gives none.
float AreaRadius(const WeaponMount& m) {
    // ReadWeaponLoadout leaves range at 0 when the field is absent, so 0 selects the default: an
    // arrow mount without a range gets 6, one with range 3 gets 3.
    if (m.range > 0) return m.range;
    switch (m.kind) {
        case WeaponKind::Arrow:
            return 6.0f;
        case WeaponKind::Bomb:
            return 2.0f;
        case WeaponKind::Cannon:
            return 4.5f;
        case WeaponKind::Broadside:
            return 0.5f;
        case WeaponKind::Shockwave:
            // By default the area that notices ships equals the circle the wave will hit, so a
            // larger waveRadius widens both.
            return m.waveRadius;
    }
    return 1.0f;
}

const char* ObjectName(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Arrow:
            return "Archers";
        case WeaponKind::Bomb:
            return "BombRack";
        case WeaponKind::Cannon:
            return "SwivelGun";
        case WeaponKind::Broadside:
            return "BroadsideGun";
        case WeaponKind::Shockwave:
            return "PowderDrum";
    }
    return "Weapon";
}

// The wave's look: a ring of spray thrown out to the wave's radius.
eng::ParticleSystem* AddWaveParticles(eng::GameObject& weapon, float radius) {
    eng::GameObject* object = eng::GameObject::Create("WaveFX", &weapon.transform());
    auto* ring = object->AddComponent<eng::ParticleSystem>();
    ring->sprite = WeaponArt::Sprite("fx/puff");
    ring->main.loop = false;
    // ReleaseWave starts the ring with Play(), so it must neither start by itself nor loop.
    ring->main.playOnAwake = false;
    ring->main.duration = 0.1f;
    ring->main.startLifetime = 0.45f;
    // Distance over lifetime, so a puff travels one radius before it dies: radius 4.5 gives 4.5 /
    // 0.45 = 10 units per second.
    ring->main.startSpeed = radius / 0.45f;
    ring->main.startSize = {0.3f, 0.5f};
    // In world space the puffs already thrown stay on their course while the ship moves on.
    ring->main.simulationSpace = eng::ParticleSimulationSpace::World;
    ring->emission.rateOverTime = 0;
    // With the steady rate at 0, all 48 puffs leave together at time 0 and form a ring instead of
    // a stream.
    ring->emission.bursts = {{0, 48}};
    ring->shape.shape = eng::ParticleShape::Circle;
    ring->shape.radius = 0.2f;
    ring->shape.radiusThickness = 0;
    ring->colorOverLifetime.enabled = true;
    ring->colorOverLifetime.color = eng::ColorGradient(p::kFoam, p::kSeaLight.WithAlpha(0));
    ring->setSortingOrder(28);
    return ring;
}

}  // namespace

// The collider is added before the shooter because Shooter::InitializeComponents looks for it on
// the same object. Fields of one kind are set inside the switch, those shared by all shooters
// after it. A new kind needs its own case, since the shared part uses the pointer the case sets.
Shooter* ShipWeapons::MountOne(eng::GameObject& ship, const WeaponMount& m, int index) {
    eng::GameObject* object =
        eng::GameObject::Create(fmt::format("{}_{}", ObjectName(m.kind), index), &ship.transform());
    object->transform().setLocalPosition({m.at.x, m.at.y, 0});
    object->setLayer(WeaponLayers::AreaLayer());
    // The detection area: a box for the aimed gun (its field of fire), none for the broadside
    // (it ignores its area), a circle for the others.
    const float radius = AreaRadius(m);
    if (m.kind == WeaponKind::Cannon) {
        auto* area = object->AddComponent<eng::BoxCollider2D>();
        area->setIsTrigger(true);
        // setSize takes full sides while radius is half a side: the default 4.5 makes a 9 by 9
        // box.
        area->setSize({2 * radius, 2 * radius});
    } else if (m.kind != WeaponKind::Broadside) {
        auto* area = object->AddComponent<eng::CircleCollider2D>();
        area->setIsTrigger(true);
        area->setRadius(radius);
    }

    Shooter* shooter = nullptr;
    switch (m.kind) {
        case WeaponKind::Arrow: {
            auto* w = object->AddComponent<ArrowShooter>();
            w->arrowTemplate = WeaponTemplates::Arrow();
            // The shooter gets the same radius as the circle collider; keep the two equal when
            // changing either.
            w->detectionRadius = radius;
            w->arrowFireRate = m.fireRate;
            w->maxSimultaneousArrows = m.maxArrows;
            shooter = w;
            break;
        }
        case WeaponKind::Bomb: {
            auto* w = object->AddComponent<BombDropShooter>();
            // Blast radius and fuse go into the request for the template, not onto the shooter, so
            // each mount asks with its own values.
            w->bombTemplate = WeaponTemplates::Bomb(m.blastRadius, m.fuse);
            w->spawnPoint = &object->transform();
            w->bombCount = m.bombCount;
            w->dropInterval = m.dropInterval;
            w->dropDelay = m.dropDelay;
            shooter = w;
            break;
        }
        case WeaponKind::Cannon: {
            auto* w = object->AddComponent<CannonShooter2D>();
            w->projectileTemplate = WeaponTemplates::CannonBall();
            w->projectileSpeedOrImpulse = m.speed;
            w->muzzleFlashFX = WeaponTemplates::MuzzleFlash();
            shooter = w;
            break;
        }
        case WeaponKind::Broadside: {
            auto* w = object->AddComponent<CannonDelayed>();
            w->projectileTemplate = WeaponTemplates::CannonBall();
            w->projectileSpeedOrImpulse = m.speed;
            w->cannonDelay = m.delay;
            w->muzzleFlashFX = WeaponTemplates::MuzzleFlash();
            shooter = w;
            break;
        }
        case WeaponKind::Shockwave: {
            auto* w = object->AddComponent<ShockwaveShooter>();
            w->shockwaveRadius = m.waveRadius;
            w->pushForce = m.push;
            w->shockwaveDelay = m.waveDelay;
            // Sized by waveRadius and not by the detection radius, so the spray shows the wave's
            // reach even when the mount sets another range.
            w->shockwaveParticles.emplace_back(AddWaveParticles(*object, m.waveRadius));
            shooter = w;
            break;
        }
    }
    // The muzzle is the child itself, which makes the mount's offset also the centre of a
    // shockwave.
    shooter->muzzle = &object->transform();
    shooter->fireCooldown = m.cooldown;
    // Narrows Shooter's default of all layers, under which a tagged collider on any layer could
    // pass IsValidTarget.
    shooter->targetLayers = WeaponLayers::ShipMask();
    return shooter;
}

void ShipWeapons::Mount(eng::GameObject& ship, ShipAI* ai, const WeaponLoadout& loadout) {
    int index = 0;
    for (const WeaponMount& mount : loadout.mounts) {
        // The index counts all mounts together, not per kind: arrow, bomb, arrow become Archers_0,
        // BombRack_1, Archers_2.
        Shooter* shooter = MountOne(ship, mount, index++);
        if (ai && shooter) ai->shooters.emplace_back(shooter);
    }
}

void ShipWeapons::InstallOutfitter() {
    static bool installed = false;
    // A second registration would run Mount twice per ship and double its weapons.
    if (installed) return;
    installed = true;
    WeaponLayers::Ensure();
    ShipTemplates::AddOutfitter([](eng::GameObject& root, const ShipDefinition& ship, int tier) {
        // The ShipAI has to be on the root by the time this runs; with none found, Mount still
        // builds the weapons but lists them nowhere.
        Mount(root, root.GetComponent<ShipAI>(), Content::Current().WeaponsFor(ship, tier));
    });
}

}  // namespace game
