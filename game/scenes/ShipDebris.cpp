/*
 * Gives ships their splinter burst. InstallShipDebris hooks an outfitter into the ship templates,
 * and for each ship it is run on, AddDebris hangs a child object with a particle system and hands
 * that system to the ship's ShipAI.
 */
#include "game/scenes/ShipDebris.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"
#include "game/battle/ShipTemplates.h"
#include "game/effects/PS_OnEffectStopped.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

namespace p = art::palette;

void AddDebris(eng::GameObject& ship, int tier) {
    auto* ai = ship.GetComponent<ShipAI>();
    // Needs a ShipAI to hand the effect to; one that already has an effect keeps it, so no second
    // Debris child appears.
    if (!ai || ai->debrishParticleSystem) return;
    eng::GameObject* object = eng::GameObject::Create("Debris", &ship.transform());
    auto* fx = object->AddComponent<eng::ParticleSystem>();
    // Three sprites serve all tiers in turn: tiers 1, 2 and 3 use 0, 1 and 2, and tier 4 starts
    // again at 0.
    fx->sprite = art::ArtSprites::Get("fx/debris/" + std::to_string((tier - 1) % 3));
    fx->main.loop = false;
    fx->main.playOnAwake = false;
    fx->main.duration = 0.2f;
    fx->main.startLifetime = {0.35f, 0.7f};
    fx->main.startSpeed = {1.5f, 4.0f};
    fx->main.startSize = {0.1f, 0.24f};
    fx->main.startRotation = {0, 360};
    fx->main.drag = 2.5f;
    // In world space, splinters already in flight do not follow the ship as it moves on.
    fx->main.simulationSpace = eng::ParticleSimulationSpace::World;
    fx->emission.rateOverTime = 0;
    // The count comes in one burst at time 0: 8 for tier 1, 12 for tier 3.
    fx->emission.bursts = {{0, 6 + 2 * tier}};  // bigger ships shed a few more splinters
    fx->shape.shape = eng::ParticleShape::Circle;
    fx->shape.radius = 0.2f;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = eng::ColorGradient(p::kWoodLight, p::kWoodDark.WithAlpha(0));
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.start = 1.0f;
    fx->sizeOverLifetime.end = 0.4f;
    fx->setSortingOrder(30);
    // Every hit plays it again, so each start counts; the sound follows the splinters.
    auto* sound = object->AddComponent<PS_OnEffectStopped>();
    sound->invokeOnce = false;
    ai->debrishParticleSystem = fx;
}

}  // namespace

void InstallShipDebris() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ShipTemplates::AddOutfitter(
        [](eng::GameObject& root, const ShipDefinition&, int tier) { AddDebris(root, tier); });
}

}  // namespace game
