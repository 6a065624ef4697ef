#pragma once
// A headless sea for the weapon and hazard tests: ships of either side with a body, a round hull
// on the "Ship" layer and a ShipAI, weapons mounted as child objects with trigger areas, all on the
// real frame loop and physics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/turns/ShipAI.h"
#include "game/weapons/WeaponLayers.h"
#include "tests/support/TestRuntime.h"

namespace weapons_test {

struct TestShip {
    eng::GameObject* object = nullptr;
    game::ShipAI* ai = nullptr;
    eng::Rigidbody2D* body = nullptr;
    eng::CircleCollider2D* hull = nullptr;

    eng::Vec2 position() const { return object->transform().position(); }
    int health() const { return ai->CurrentHealth(); }
    eng::Vec2 velocity() const { return body->velocity(); }
    // Moves the ship now (the body follows before the next physics step).
    void MoveTo(eng::Vec2 p) const { object->transform().setPosition({p.x, p.y, 0}); }
};

class WeaponsFixture : public ::testing::Test {
  protected:
    explicit WeaponsFixture(bool drawn = false) : rt(1, drawn) {}

    test::TestRuntime rt;
    eng::LogCapture log;

    void SetUp() override { game::WeaponLayers::Ensure(); }

    // A ship at rest with 100 health. Bodies carry no damping so pushes are easy to read.
    TestShip MakeShip(const std::string& name, const std::string& tag, eng::Vec2 at,
                      float radius = 0.5f) {
        TestShip ship;
        eng::World::Batch([&] {
            ship.object = eng::GameObject::Create(name);
            ship.object->transform().setPosition({at.x, at.y, 0});
            ship.object->setTag(tag);
            ship.object->setLayer(game::WeaponLayers::ShipLayer());
            eng::GameObject::Create("Visual", &ship.object->transform());
            ship.body = ship.object->AddComponent<eng::Rigidbody2D>();
            ship.body->setGravityScale(0);
            ship.body->setFreezeRotation(true);
            ship.hull = ship.object->AddComponent<eng::CircleCollider2D>();
            ship.hull->setRadius(radius);
            ship.ai = ship.object->AddComponent<game::ShipAI>();
        });
        return ship;
    }

    // A weapon of kind W on a child of `ship` at local `offset`, with a circular trigger area of
    // `radius` on ship hulls only. `setup` runs before the weapon wakes.
    template <class W>
    W* AddWeapon(TestShip& ship, float radius, const std::function<void(W&)>& setup = {},
                 eng::Vec2 offset = {}) {
        W* weapon = nullptr;
        eng::World::Batch([&] {
            eng::GameObject* object =
                eng::GameObject::Create("Weapon_" + ship.object->name(), &ship.object->transform());
            object->transform().setLocalPosition({offset.x, offset.y, 0});
            auto* area = object->AddComponent<eng::CircleCollider2D>();
            area->setRadius(radius);
            area->setIsTrigger(true);
            weapon = object->AddComponent<W>();
            weapon->muzzle = &object->transform();
            weapon->targetLayers = game::WeaponLayers::ShipMask();
            if (setup) setup(*weapon);
        });
        ship.ai->shooters.emplace_back(weapon);
        return weapon;
    }

    // What a launch does for the weapons: the ship's body is awake (it was just pushed) and its
    // attack window opens.
    static void Launch(TestShip& ship, float window = 2.0f) {
        ship.body->WakeUp();
        ship.ai->EnableAttacksForThisLaunch(window);
    }

    // Steps frames until `seconds` of game time have passed since `start`.
    void RunUntilTime(double time) {
        while (eng::Time::time() < time - 1e-6) rt.Step();
    }

    // Log lines containing `fragment`.
    int LogCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& r : log.Records()) n += r.message.find(fragment) != std::string::npos;
        return n;
    }

    template <class C>
    static int CountLive() {
        int n = 0;
        for (C* c : eng::World::FindObjectsOfType<C>()) n += c->IsDestroyPending() ? 0 : 1;
        return n;
    }
};

}  // namespace weapons_test
