// A seeded storm of scene changes (activation, destruction, shape, layer, body type, teleports,
// and hooks that destroy or disable what they touch) while bodies collide: the world must stay
// consistent and every pose finite.
#include <random>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsTest;

namespace {

// Puts a seeded random load on the physics world and checks after each frame that its counts still
// agree. The test draws scene edits between frames, while Vandal draws its own damage from inside
// the contact hooks that runtime.Step() sets off. Both pull from one generator, so the number of
// hook calls also decides the next edits: one draw added or removed changes the whole run after
// it. g_acts counts the Act calls and is reset before the loop.
int g_acts = 0;

class Vandal : public Component {
  public:
    // Borrowed from the test body and dereferenced unchecked in Act, so it has to be set before a
    // step can deliver a hook.
    std::mt19937* rng = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override { Act(c.otherCollider); }
    void OnTriggerStay2D(Collider2D& other) override { Act(&other); }
    void OnCollisionExit2D(const Collision2D& c) override {
        if (c.otherCollider) seen += c.otherCollider->name().size();
    }
    size_t seen = 0;

  private:
    void Act(Collider2D* other) {
        ++g_acts;
        // Values 6 to 11 fall to default, so about half the calls leave the scene alone and some
        // contacts last long enough for later hooks.
        switch ((*rng)() % 12) {
            case 0:
                World::Destroy(&other->gameObject());
                break;
            case 1:
                other->SetEnabled(false);
                break;
            case 2:
                other->gameObject().SetActive(false);
                break;
            case 3:
                World::Destroy(&gameObject());
                break;
            case 4:
                // Null for a collider without a body; spawn leaves about a quarter of the objects
                // without one.
                if (auto* rb = other->attachedRigidbody())
                    rb->setBodyType(RigidbodyType2D::Kinematic);
                break;
            case 5:
                Physics2D::OverlapCircleAll(Vec2(transform().position()), 2);
                break;
            default:
                break;
        }
    }
};

TEST_F(PhysicsTest, SceneChurnKeepsTheWorldConsistent) {
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    std::vector<Ref<GameObject>> objects;
    auto spawn = [&] {
        GameObject* go = GameObject::Create("o" + std::to_string(objects.size()));
        go->transform().setPosition({uniform(-5, 5), uniform(-5, 5), 0});
        go->setLayer(8 + static_cast<int>(rng() % 3));
        if (rng() % 4 != 0) {
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->setVelocity({uniform(-8, 8), uniform(-8, 8)});
        }
        if (rng() % 2) {
            go->AddComponent<CircleCollider2D>()->setRadius(uniform(0.2f, 1.0f));
        } else {
            go->AddComponent<CapsuleCollider2D>()->setSize({uniform(0.3f, 1), uniform(0.3f, 2)});
        }
        if (rng() % 3 == 0) {
            GameObject* child = GameObject::Create("area", &go->transform());
            auto* area = child->AddComponent<CircleCollider2D>();
            area->setRadius(uniform(0.5f, 2));
            area->setIsTrigger(true);
            child->AddComponent<Vandal>()->rng = &rng;
        }
        go->AddComponent<Vandal>()->rng = &rng;
        // Held by Ref because objects die during the run. Entries are not removed, so the growing
        // size also gives each spawn a fresh name.
        objects.emplace_back(go);
    };
    for (int i = 0; i < 30; ++i) spawn();
    Physics2D::IgnoreLayerCollision(9, 10);

    LogCapture log;
    g_acts = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (int n = 0; n < 3; ++n) {
            Ref<GameObject>& pick = objects[rng() % objects.size()];
            GameObject* go = pick.Get();
            // Get gives null once the object is gone. One already marked by Destroy is skipped as
            // well, since the three picks of a frame may hit the same object twice.
            if (!go || go->IsDestroyPending()) continue;
            switch (rng() % 9) {
                case 0:
                    go->SetActive(!go->activeSelf());
                    break;
                case 1:
                    if (auto* c = go->GetComponent<Collider2D>()) c->SetEnabled(!c->enabled());
                    break;
                case 2:
                    go->setLayer(8 + static_cast<int>(rng() % 3));
                    break;
                case 3:
                    go->transform().setPosition({uniform(-5, 5), uniform(-5, 5), 0});
                    break;
                case 4:
                    // The range starts at 0, so a circle may shrink until it is too small to
                    // simulate and later grow back.
                    if (auto* c = go->GetComponent<CircleCollider2D>()) c->setRadius(uniform(0, 1));
                    break;
                case 5:
                    if (auto* rb = go->GetComponent<Rigidbody2D>())
                        rb->setBodyType(static_cast<RigidbodyType2D>(rng() % 3));
                    break;
                case 6:
                    // Removes the body alone; the object's colliders stay behind and lose their
                    // attachment.
                    if (auto* rb = go->GetComponent<Rigidbody2D>()) World::Destroy(rb);
                    break;
                case 7:
                    World::Destroy(go);
                    break;
                default:
                    go->transform().setLocalScale({uniform(0, 2), uniform(0, 2), 1});
                    break;
            }
        }
        // Frames 0, 10 and so on to 390 add 40 objects to the first 30, to offset the destruction.
        if (frame % 10 == 0) spawn();
        runtime.Step();

        int simulatedBodies = 0;
        for (auto* rb : World::FindObjectsOfType<Rigidbody2D>(true)) {
            simulatedBodies += rb->simulated() ? 1 : 0;
            ASSERT_TRUE(std::isfinite(rb->position().x) && std::isfinite(rb->position().y));
        }
        // Checked after every frame, so a body leaked or lost by an edit or a hook stops the test
        // at the frame where it happened.
        ASSERT_EQ(simulatedBodies, Physics2D::BodyCount());
    }
    EXPECT_GT(Physics2D::StepCount(), 300);
    EXPECT_GT(g_acts, 100);  // the hooks really did their damage
}

}  // namespace
