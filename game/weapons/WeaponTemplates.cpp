/*
 * Builds the weapon and hazard objects in code rather than from data. Each accessor gives a name
 * and a build function to Registered, which shares one template per name through the World's
 * table. A build function receives an empty root object and adds pictures, physics and behaviours
 * to it, with AddSprite and AddBurst holding the common setup. Builders that need an effect, such
 * as the bomb's explosion, ask the matching accessor for it, so that template gets registered
 * along the way and no order of calls has to be kept.
 */
#include "game/weapons/WeaponTemplates.h"

#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/art/Palette.h"
#include "game/weapons/Arrow.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/CannonBall.h"
#include "game/weapons/RockHazard2D.h"
#include "game/weapons/WeaponArt.h"
#include "game/weapons/WeaponLayers.h"

namespace game {

namespace {

namespace p = art::palette;

// The name is the whole key: a later call under the same name gets the first template back and its
// own `build` is dropped. Whatever changes what is built must therefore be part of the name, as
// the bomb with its own radius and fuse does.
const eng::ObjectTemplate* Registered(const char* name,
                                      const std::function<void(eng::GameObject&)>& build) {
    if (const eng::ObjectTemplate* found = eng::World::FindTemplate(name)) return found;
    eng::World::RegisterTemplate({name, build});
    // Looked up again because the template passed in above was a temporary; the pointer handed out
    // has to come from the World's own table.
    return eng::World::FindTemplate(name);
}

// Sorting orders are absolute numbers chosen per call: rock 5, bomb 12 with its sparks at 13,
// arrow 25, cannonball 26, and bursts 30. Pick the order of a new picture against these.
eng::SpriteRenderer* AddSprite(eng::GameObject& object, std::string_view picture, int order) {
    auto* sprite = object.AddComponent<eng::SpriteRenderer>();
    sprite->setSprite(WeaponArt::Sprite(picture));
    sprite->setSortingOrder(order);
    return sprite;
}

// A one-shot burst that removes its object when its last particle is gone.
eng::ParticleSystem* AddBurst(eng::GameObject& object, std::string_view picture, int count,
                              eng::MinMaxCurve speed, eng::MinMaxCurve life, eng::MinMaxCurve size,
                              eng::Color from, eng::Color to) {
    auto* fx = object.AddComponent<eng::ParticleSystem>();
    fx->sprite = WeaponArt::Sprite(picture);
    fx->main.loop = false;
    fx->main.duration = 0.2f;
    fx->main.startLifetime = life;
    fx->main.startSpeed = speed;
    fx->main.startSize = size;
    fx->main.startRotation = {0, 360};
    fx->main.drag = 2.0f;
    // Particles live in world space, so those already thrown out don't follow the object if it
    // moves.
    fx->main.simulationSpace = eng::ParticleSimulationSpace::World;
    fx->main.stopAction = eng::ParticleStopAction::Destroy;
    // With no steady rate, the one burst at time 0 is the only source, and `count` is the whole
    // number of particles.
    fx->emission.rateOverTime = 0;
    fx->emission.bursts = {{0, count}};
    fx->shape.shape = eng::ParticleShape::Circle;
    fx->shape.radius = 0.1f;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = eng::ColorGradient(from, to);
    fx->sizeOverLifetime.enabled = true;
    // Size is scaled over each particle's life, so the explosion's flash, which starts at 3.0,
    // ends at 0.9.
    fx->sizeOverLifetime.start = 1.0f;
    fx->sizeOverLifetime.end = 0.3f;
    fx->setSortingOrder(30);
    return fx;
}

// The picture sits on a child, which gives the Arrow behaviour a transform to work on apart from
// the root that carries the trail.
void BuildArrow(eng::GameObject& root) {
    eng::GameObject* visual = eng::GameObject::Create("Visual", &root.transform());
    AddSprite(*visual, "projectile/arrow", 25);
    auto* trail = root.AddComponent<eng::TrailRenderer>();
    trail->setTime(0.25f);
    trail->setStartWidth(0.08f);
    trail->setStartColor(p::kWhite.WithAlpha(0.6f));
    trail->setEndColor(p::kWhite.WithAlpha(0));
    auto* arrow = root.AddComponent<game::Arrow>();
    arrow->arrowVisual = &visual->transform();
    arrow->trailRenderer = trail;
    arrow->impactFX = WeaponTemplates::ArrowImpact();
    arrow->minScale = 0.8f;
    arrow->maxScale = 1.4f;
    // A volley lands several arrows: at full strength each one would shove a ship across the
    // sea (and over the edge); a nudge per arrow reads as a hit without doing a ram's work.
    arrow->knockbackForce = 5.0f;
}

void BuildBomb(eng::GameObject& root) {
    AddSprite(root, "projectile/bomb", 12);
    eng::GameObject* warning = eng::GameObject::Create("Warning", &root.transform());
    auto* sparks = warning->AddComponent<eng::ParticleSystem>();
    sparks->sprite = WeaponArt::Sprite("fx/spark");
    sparks->main.loop = true;
    // The sparks loop but don't start by themselves; the Bomb below is handed them as its warning
    // and they stay off until they are played.
    sparks->main.playOnAwake = false;
    sparks->main.startLifetime = {0.2f, 0.4f};
    sparks->main.startSpeed = {0.5f, 1.5f};
    sparks->main.startSize = {0.08f, 0.16f};
    sparks->main.startColor = p::kEnemyLight;
    sparks->main.startColorMax = p::kWhite;
    sparks->emission.rateOverTime = 24;
    sparks->shape.shape = eng::ParticleShape::Circle;
    sparks->shape.radius = 0.05f;
    // Moves the child off the keg's centre, so the sparks come from a point up and to the right of
    // it.
    sparks->transform().setLocalPosition({0.12f, 0.22f, 0});
    sparks->setSortingOrder(13);
    auto* bomb = root.AddComponent<game::Bomb>();
    bomb->warningParticles = sparks;
    bomb->explosionFX = WeaponTemplates::Explosion();
    bomb->shipLayerMask = WeaponLayers::ShipMask();
}

void BuildCannonBall(eng::GameObject& root) {
    AddSprite(root, "projectile/cannonball", 26);
    auto* body = root.AddComponent<eng::Rigidbody2D>();
    // Without gravity, damping is what slows the ball in free flight: at 0.2, a speed of 15 drops
    // to about 12.3 after one second.
    body->setGravityScale(0);
    body->setLinearDamping(0.2f);
    body->setContinuousCollision(true);
    body->setFreezeRotation(true);
    body->setMass(0.2f);
    // A trigger: the ball leaves from inside its own hull and passes rocks and walls; only a ship
    // ends its flight.
    auto* collider = root.AddComponent<eng::CircleCollider2D>();
    collider->setRadius(0.14f);
    collider->setIsTrigger(true);
    auto* ball = root.AddComponent<game::CannonBall>();
    ball->impactFX = WeaponTemplates::Impact();
    ball->collisionLayers = WeaponLayers::ShipMask();
}

// Two bursts on two objects, each removing its own object when it is done. The flash is a single
// still particle of 0.25 s, shorter than the shortest puff at 0.35 s, so it is over before the
// root goes. Keep it shorter when tuning, or the root could take it away early.
void BuildExplosion(eng::GameObject& root) {
    AddBurst(root, "fx/puff", 26, {2.0f, 6.0f}, {0.35f, 0.8f}, {0.35f, 0.8f}, p::kEnemyLight,
             p::kInk.WithAlpha(0));
    eng::GameObject* flash = eng::GameObject::Create("Flash", &root.transform());
    AddBurst(*flash, "fx/glow", 1, 0, 0.25f, 3.0f, p::kWhite, p::kEnemyLight.WithAlpha(0));
}

void BuildMuzzleFlash(eng::GameObject& root) {
    AddBurst(root, "fx/spark", 8, {1.5f, 4.0f}, {0.1f, 0.25f}, {0.1f, 0.25f}, p::kWhite,
             p::kEnemyLight.WithAlpha(0));
}

void BuildImpact(eng::GameObject& root) {
    AddBurst(root, "fx/debris/0", 10, {1.5f, 4.5f}, {0.3f, 0.6f}, {0.1f, 0.25f}, p::kWoodLight,
             p::kWoodDark.WithAlpha(0));
}

void BuildArrowImpact(eng::GameObject& root) {
    AddBurst(root, "fx/dot", 6, {0.8f, 2.0f}, {0.2f, 0.4f}, {0.06f, 0.14f}, p::kFoam,
             p::kFoam.WithAlpha(0));
}

void BuildRock(eng::GameObject& root) {
    // Drawn inside the build function, so the look is chosen when a rock is built and not fixed in
    // the template.
    const int look = eng::Random::Range(0, 4);
    AddSprite(root, "hazard/rock/" + std::to_string(look), 5);
    auto* collider = root.AddComponent<eng::CircleCollider2D>();
    collider->setRadius(0.45f);
    auto* rock = root.AddComponent<RockHazard2D>();
    rock->shipLayerMask = WeaponLayers::ShipMask();
}

void BuildFallEffect(eng::GameObject& root) {
    auto* fx = AddBurst(root, "fx/splash", 18, {1.0f, 3.5f}, {0.5f, 1.0f}, {0.2f, 0.5f}, p::kFoam,
                        p::kSeaLight.WithAlpha(0));
    // The cliff times this effect's removal itself.
    fx->main.stopAction = eng::ParticleStopAction::None;
    // Undoes the rest of the one-shot behaviour: the burst waits to be played instead of going off
    // when the object appears.
    fx->main.playOnAwake = false;
}

}  // namespace

const eng::ObjectTemplate* WeaponTemplates::Arrow() {
    return Registered(kArrow, BuildArrow);
}
// Sets neither radius nor fuse, so this bomb keeps the Bomb behaviour's own values for both.
const eng::ObjectTemplate* WeaponTemplates::Bomb() {
    return Registered(kBomb, BuildBomb);
}
const eng::ObjectTemplate* WeaponTemplates::Bomb(float blastRadius, float fuse) {
    // The pair becomes part of the key: 2.5 and 3 give "BombKeg[2.50,3.00]". Pairs that agree to
    // two decimals share one template, which keeps the values of the first pair asked for.
    const std::string name = fmt::format("{}[{:.2f},{:.2f}]", kBomb, blastRadius, fuse);
    // The two numbers are captured by value because the World keeps the function and can run it
    // after this call has returned.
    return Registered(name.c_str(), [blastRadius, fuse](eng::GameObject& root) {
        BuildBomb(root);
        // BuildBomb has just added the component, so the lookup finds it; the overrides have to
        // follow it.
        auto* bomb = root.GetComponent<game::Bomb>();
        bomb->explosionRadius = blastRadius;
        bomb->explosionTimer = fuse;
    });
}
const eng::ObjectTemplate* WeaponTemplates::CannonBall() {
    return Registered(kCannonBall, BuildCannonBall);
}
const eng::ObjectTemplate* WeaponTemplates::Explosion() {
    return Registered(kExplosion, BuildExplosion);
}
const eng::ObjectTemplate* WeaponTemplates::MuzzleFlash() {
    return Registered(kMuzzleFlash, BuildMuzzleFlash);
}
const eng::ObjectTemplate* WeaponTemplates::Impact() {
    return Registered(kImpact, BuildImpact);
}
const eng::ObjectTemplate* WeaponTemplates::ArrowImpact() {
    return Registered(kArrowImpact, BuildArrowImpact);
}
const eng::ObjectTemplate* WeaponTemplates::Rock() {
    return Registered(kRock, BuildRock);
}
const eng::ObjectTemplate* WeaponTemplates::FallEffect() {
    return Registered(kFallEffect, BuildFallEffect);
}

}  // namespace game
