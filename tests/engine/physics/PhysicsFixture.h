#pragma once
// A headless runtime with physics, plus helpers to make bodies and record their hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestRuntime.h"

namespace physics_test {

// Records every contact and trigger hook its object receives, with the physics step it came in.
class HookLog : public eng::Component {
  public:
    struct Entry {
        std::string hook;   // "CollisionEnter", "TriggerStay", ...
        std::string other;  // name of the other collider's object
        int64_t step = 0;
        eng::Collision2D collision;  // collision hooks only
    };
    std::vector<Entry> entries;

    int Count(std::string_view hook) const {
        int n = 0;
        for (auto& e : entries) n += e.hook == hook ? 1 : 0;
        return n;
    }
    const Entry* First(std::string_view hook) const {
        for (auto& e : entries)
            if (e.hook == hook) return &e;
        return nullptr;
    }
    std::vector<int64_t> Steps(std::string_view hook) const {
        std::vector<int64_t> out;
        for (auto& e : entries)
            if (e.hook == hook) out.push_back(e.step);
        return out;
    }

    void OnCollisionEnter2D(const eng::Collision2D& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const eng::Collision2D& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const eng::Collision2D& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter2D(eng::Collider2D& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(eng::Collider2D& o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(eng::Collider2D& o) override { Add("TriggerExit", o); }

  private:
    void Add(const char* hook, const eng::Collision2D& c) {
        entries.push_back(
            {hook, c.gameObject ? c.gameObject->name() : "", eng::Physics2D::StepCount(), c});
    }
    void Add(const char* hook, eng::Collider2D& o) {
        entries.push_back({hook, o.gameObject().name(), eng::Physics2D::StepCount(), {}});
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    test::TestRuntime runtime;

    // A dynamic ball with no damping, moving at `velocity`.
    eng::GameObject* Ball(const std::string& name, eng::Vec2 at, eng::Vec2 velocity = {},
                          float radius = 0.5f) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        rb->setAngularDamping(0);
        rb->setVelocity(velocity);
        go->AddComponent<eng::CircleCollider2D>()->setRadius(radius);
        return go;
    }

    // A static box (no rigid body), solid or trigger.
    eng::GameObject* Box(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                         bool trigger = false) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform().setPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }

    static eng::Rigidbody2D& Body(eng::GameObject* go) {
        return *go->GetComponent<eng::Rigidbody2D>();
    }

    // Runs frames until `steps` more physics steps have happened.
    void RunSteps(int steps) {
        const int64_t target = eng::Physics2D::StepCount() + steps;
        while (eng::Physics2D::StepCount() < target) runtime.Step();
    }
};

}  // namespace physics_test
