// Contacts and triggers: enter/stay/exit hooks, what the collision record holds, the layer
// matrix, and hooks that destroy or disable things.
#include <functional>

#include "engine/core/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::HookLog;
using physics_test::PhysicsTest;

namespace {

TEST_F(PhysicsTest, TwoCirclesReportOneEnterEachWithOppositeNormalsAndImpactSpeed) {
    GameObject* a = Ball("a", {-2, 0}, {5, 0});
    GameObject* b = Ball("b", {2, 0}, {-5, 0});
    auto* logA = a->AddComponent<HookLog>();
    auto* logB = b->AddComponent<HookLog>();
    runtime.RunSeconds(1.0);

    ASSERT_EQ(logA->Count("CollisionEnter"), 1);
    ASSERT_EQ(logB->Count("CollisionEnter"), 1);
    const Collision2D& ca = logA->First("CollisionEnter")->collision;
    const Collision2D& cb = logB->First("CollisionEnter")->collision;
    EXPECT_EQ(ca.collider, a->GetComponent<Collider2D>());
    EXPECT_EQ(ca.otherCollider, b->GetComponent<Collider2D>());
    EXPECT_EQ(ca.rigidbody, &Body(a));
    EXPECT_EQ(ca.otherRigidbody, &Body(b));
    EXPECT_EQ(ca.gameObject, b);
    // Taken as they met, before the solver stopped them: the full closing speed.
    EXPECT_NEAR(ca.relativeVelocity.x, -10.0f, 1e-3f);
    EXPECT_NEAR(cb.relativeVelocity.x, 10.0f, 1e-3f);
    ASSERT_GE(ca.contactCount(), 1);
    ASSERT_EQ(ca.contactCount(), cb.contactCount());
    // Normals point away from the other body: towards a for a, towards b for b.
    EXPECT_NEAR(ca.contacts()[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(cb.contacts()[0].normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(ca.contacts()[0].point.x, 0.0f, 0.1f);
    EXPECT_EQ(logA->First("CollisionEnter")->step, logB->First("CollisionEnter")->step);
}

TEST_F(PhysicsTest, TriggerReportsEnterThenStayEveryStepThenExit) {
    GameObject* area = Box("area", {0, 0}, {2, 2}, /*trigger=*/true);
    GameObject* ship = Ball("ship", {-3, 0}, {5, 0}, 0.25f);
    auto* areaLog = area->AddComponent<HookLog>();
    auto* shipLog = ship->AddComponent<HookLog>();
    runtime.RunSeconds(1.5);

    for (HookLog* log : {areaLog, shipLog}) {
        ASSERT_EQ(log->Count("TriggerEnter"), 1);
        ASSERT_EQ(log->Count("TriggerExit"), 1);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
        int64_t enter = log->First("TriggerEnter")->step;
        int64_t exit = log->First("TriggerExit")->step;
        std::vector<int64_t> expected;
        for (int64_t s = enter + 1; s < exit; ++s) expected.push_back(s);
        EXPECT_EQ(log->Steps("TriggerStay"), expected);
        // Box width plus ball diameter at 5 units/s: (2 + 0.5) / 5 = 0.5 s of overlap.
        EXPECT_NEAR(static_cast<double>(exit - enter), 25.0, 1.5);
    }
    EXPECT_EQ(areaLog->First("TriggerEnter")->other, "ship");
    EXPECT_EQ(shipLog->First("TriggerEnter")->other, "area");
    EXPECT_FLOAT_EQ(Body(ship).velocity().x, 5.0f);  // a trigger does not push
}

TEST_F(PhysicsTest, BodiesAsleepInATriggerGetNoStays) {
    GameObject* area = Box("area", {0, 0}, {4, 4}, true);
    GameObject* ship = Ball("ship", {0, 0});
    auto* log = area->AddComponent<HookLog>();
    ASSERT_TRUE(runtime.RunUntil([&] { return !Body(ship).IsAwake(); }, 3.0));
    const int stays = log->Count("TriggerStay");
    EXPECT_GT(stays, 10);
    RunSteps(20);
    EXPECT_EQ(log->Count("TriggerStay"), stays);
    EXPECT_EQ(log->Count("TriggerExit"), 0);
    Body(ship).WakeUp();
    RunSteps(1);
    EXPECT_EQ(log->Count("TriggerStay"), stays + 1);
}

// Objects found to have no Stay hook are passed over while they touch: one that gains a component
// with such a hook mid-overlap must get it from the next step on, on either side of the pair.
TEST_F(PhysicsTest, AStayHookAddedWhileTouchingIsCalledFromTheNextStep) {
    GameObject* area = Box("area", {0, 0}, {4, 4}, true);
    GameObject* ship = Ball("ship", {-1.5f, 0}, {1, 0}, 0.25f);
    RunSteps(5);
    auto* areaLog = area->AddComponent<HookLog>();
    auto* shipLog = ship->AddComponent<HookLog>();
    const int64_t added = Physics2D::StepCount();
    RunSteps(3);
    for (HookLog* log : {areaLog, shipLog}) {
        EXPECT_EQ(log->Steps("TriggerStay"),
                  (std::vector<int64_t>{added + 1, added + 2, added + 3}));
        EXPECT_EQ(log->Count("TriggerEnter"), 0);
    }
}

// Pairs whose objects take no collision Stay are passed over; the body's object of a child
// collider takes it too, with the full record, in the same steps as the other side.
TEST_F(PhysicsTest, CollisionStayReachesTheBodyObjectOfAChildCollider) {
    GameObject* ship = GameObject::Create("ship");
    ship->transform().setPosition({-2, 0});
    ship->AddComponent<Rigidbody2D>()->setVelocity({3, 0});
    GameObject* hull = GameObject::Create("hull", &ship->transform());
    auto* hullCollider = hull->AddComponent<CircleCollider2D>();
    hullCollider->setRadius(0.5f);
    GameObject* wall = Box("wall", {0, 0}, {1, 4});
    auto* shipLog = ship->AddComponent<HookLog>();
    auto* wallLog = wall->AddComponent<HookLog>();
    RunSteps(30);

    ASSERT_EQ(shipLog->Count("CollisionEnter"), 1);
    ASSERT_GT(shipLog->Count("CollisionStay"), 5);
    EXPECT_EQ(shipLog->Steps("CollisionStay"), wallLog->Steps("CollisionStay"));
    for (const HookLog::Entry& e : shipLog->entries) {
        if (e.hook != "CollisionStay") continue;
        EXPECT_EQ(e.collision.collider, hullCollider);
        EXPECT_EQ(e.collision.rigidbody, &Body(ship));
        EXPECT_EQ(e.other, "wall");
        ASSERT_GE(e.collision.contactCount(), 1);
        EXPECT_NEAR(e.collision.contacts()[0].normal.x, -1.0f, 1e-3f);
    }
}

// A component may say its Stay hooks are idle for a while: none is called then, and they come
// back from the next step once it says so, though its object was passed over meanwhile.
class IdleHookLog : public HookLog {
  public:
    void SetIdle(bool idle) { SetStayHooksIdle(idle); }
};

TEST_F(PhysicsTest, IdleStayHooksAreNotCalledUntilResumed) {
    GameObject* area = Box("area", {0, 0}, {4, 4}, true);
    auto* log = area->AddComponent<IdleHookLog>();
    log->SetIdle(true);
    Ball("ship", {-1.5f, 0}, {1, 0}, 0.25f);
    RunSteps(5);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("TriggerStay"), 0);
    log->SetIdle(false);
    const int64_t resumed = Physics2D::StepCount();
    RunSteps(2);
    EXPECT_EQ(log->Steps("TriggerStay"), (std::vector<int64_t>{resumed + 1, resumed + 2}));
}

struct MatrixCase {
    const char* name;
    int layerA, layerB;
    int ignoreA, ignoreB;  // the pair switched off
    bool meet;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, DecidesWhetherTwoLayersMeet) {
    const MatrixCase& c = GetParam();
    Physics2D::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
    GameObject* a = Ball("a", {-2, 0}, {5, 0});
    GameObject* b = Ball("b", {2, 0}, {-5, 0});
    a->setLayer(c.layerA);
    b->setLayer(c.layerB);
    GameObject* area = Box("area", {0, 3}, {1, 1}, true);  // b crosses it after the meeting point
    area->setLayer(c.layerA);
    auto* log = a->AddComponent<HookLog>();
    runtime.RunSeconds(1.0);
    EXPECT_EQ(log->Count("CollisionEnter"), c.meet ? 1 : 0);
    // Met: they stop each other. Not met: they pass through.
    EXPECT_EQ(a->transform().position().x > 2.0f, !c.meet);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(MatrixCase{"SameLayerAllowed", 8, 8, 8, 9, true},
                                           MatrixCase{"SameLayerIgnored", 8, 8, 8, 8, false},
                                           MatrixCase{"OtherLayersIgnored", 8, 9, 9, 8, false},
                                           MatrixCase{"UnrelatedPairIgnored", 8, 9, 8, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangingTheMatrixEndsAndRestoresATouchingPair) {
    GameObject* area = Box("area", {0, 0}, {4, 4}, true);
    area->setLayer(9);
    GameObject* ship = Ball("ship", {0, 0});
    ship->setLayer(8);
    auto* log = area->AddComponent<HookLog>();
    RunSteps(3);
    ASSERT_EQ(log->Count("TriggerEnter"), 1);

    Physics2D::IgnoreLayerCollision(8, 9);
    RunSteps(1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size() ==
                2);  // queries ignore the matrix

    // Switching it back brings the enter again, even for a body that went to sleep meanwhile.
    ASSERT_TRUE(runtime.RunUntil([&] { return !Body(ship).IsAwake(); }, 3.0));
    Physics2D::IgnoreLayerCollision(8, 9, false);
    RunSteps(2);
    EXPECT_EQ(log->Count("TriggerEnter"), 2);
}

TEST_F(PhysicsTest, ObjectAChildColliderReachesBothTheChildAndTheBodyObject) {
    GameObject* ship = GameObject::Create("ship");
    ship->AddComponent<Rigidbody2D>();
    ship->AddComponent<CircleCollider2D>()->setRadius(0.5f);
    GameObject* weapon = GameObject::Create("weapon", &ship->transform());
    weapon->transform().setLocalPosition({3, 0, 0});
    auto* area = weapon->AddComponent<CircleCollider2D>();
    area->setRadius(1.0f);
    area->setIsTrigger(true);
    auto* shipLog = ship->AddComponent<HookLog>();
    auto* weaponLog = weapon->AddComponent<HookLog>();
    GameObject* target = Ball("target", {3.5f, 0});
    auto* targetLog = target->AddComponent<HookLog>();
    RunSteps(2);

    EXPECT_EQ(area->attachedRigidbody(), &Body(ship));
    EXPECT_EQ(weaponLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(shipLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(targetLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(targetLog->First("TriggerEnter")->other, "weapon");
    // The area rides on the ship's body: it moves with it.
    Body(ship).setVelocity({0, 10});
    RunSteps(10);
    EXPECT_EQ(weaponLog->Count("TriggerExit"), 1);
    EXPECT_NEAR(area->bounds().center.y, 2.0f, 0.01f);
}

// What a hook does to the world when the enter arrives.
struct HookAction {
    const char* name;
    std::function<void(Component& self, const Collision2D& c)> act;
    bool otherSurvives;
    bool selfSurvives;
};

class ActOnEnter : public Component {
  public:
    std::function<void(Component&, const Collision2D&)> act;
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (act) act(*this, c);
    }
};

class HookSafetyTest : public PhysicsTest, public ::testing::WithParamInterface<HookAction> {};

TEST_P(HookSafetyTest, HooksMayDestroyOrDisableWhatTheyTouch) {
    const HookAction& action = GetParam();
    GameObject* a = Ball("a", {-2, 0}, {5, 0});
    GameObject* b = Ball("b", {2, 0}, {-5, 0});
    HookLog* logA = a->AddComponent<HookLog>();  // before the actor: it sees the enter first
    a->AddComponent<ActOnEnter>()->act = action.act;
    HookLog* logB = b->AddComponent<HookLog>();
    Ref<GameObject> refA(a), refB(b);
    Ref<HookLog> refLogA(logA), refLogB(logB);
    runtime.RunSeconds(1.0);

    EXPECT_EQ(static_cast<bool>(refA), action.selfSurvives);
    EXPECT_EQ(static_cast<bool>(refB), action.otherSurvives);
    if (action.selfSurvives) {
        EXPECT_EQ(logA->Count("CollisionEnter"), 1);
        // Whatever ended the contact, the survivor hears the exit once.
        EXPECT_EQ(logA->Count("CollisionExit"), 1);
    }
    if (action.otherSurvives && refLogB) {
        EXPECT_EQ(logB->Count("CollisionExit"), 1);
    }
    // The world is still sound: a new body collides as usual.
    GameObject* c = Ball("c", {10, 0}, {5, 0});
    Box("wall", {14, 0}, {1, 4});
    auto* logC = c->AddComponent<HookLog>();
    runtime.RunSeconds(1.0);
    EXPECT_EQ(logC->Count("CollisionEnter"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HookSafetyTest,
    ::testing::Values(
        HookAction{"DestroyOther",
                   [](Component&, const Collision2D& c) { World::Destroy(c.gameObject); }, false,
                   true},
        HookAction{"DestroySelf",
                   [](Component& self, const Collision2D&) { World::Destroy(&self.gameObject()); },
                   true, false},
        HookAction{"DestroyOtherImmediately",
                   [](Component&, const Collision2D& c) { World::DestroyImmediate(c.gameObject); },
                   false, true},
        HookAction{"DisableOtherCollider",
                   [](Component&, const Collision2D& c) { c.otherCollider->SetEnabled(false); },
                   true, true},
        HookAction{"DeactivateSelf",
                   [](Component& self, const Collision2D&) { self.gameObject().SetActive(false); },
                   true, true},
        HookAction{"MakeOtherKinematic",
                   [](Component&, const Collision2D& c) {
                       c.otherRigidbody->setBodyType(RigidbodyType2D::Kinematic);
                       c.otherCollider->SetEnabled(false);
                   },
                   true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Components a hook adds to its own object take the same event in the same delivery, however
// far the list grows under the walk.
TEST_F(PhysicsTest, ComponentsAddedByAHookTakeTheSameEvent) {
    GameObject* a = Ball("a", {-2, 0}, {5, 0});
    Ball("b", {2, 0}, {-5, 0});
    std::vector<HookLog*> added;
    a->AddComponent<ActOnEnter>()->act = [&](Component& self, const Collision2D&) {
        if (!added.empty()) return;
        for (int i = 0; i < 12; ++i) added.push_back(self.gameObject().AddComponent<HookLog>());
    };
    runtime.RunSeconds(1.0);

    ASSERT_EQ(added.size(), 12u);
    ASSERT_EQ(added.front()->Count("CollisionEnter"), 1);
    const int64_t step = added.front()->First("CollisionEnter")->step;
    for (HookLog* log : added) {
        ASSERT_EQ(log->Count("CollisionEnter"), 1);
        EXPECT_EQ(log->First("CollisionEnter")->step, step);
        EXPECT_EQ(log->First("CollisionEnter")->other, "b");
    }
}

TEST_F(PhysicsTest, DestroyedColliderEndsItsContactsAtOnce) {
    GameObject* area = Box("area", {0, 0}, {4, 4}, true);
    GameObject* ship = Ball("ship", {0, 0});
    auto* log = area->AddComponent<HookLog>();
    RunSteps(2);
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    World::Destroy(ship);
    runtime.Step();  // the end of this frame destroys it
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_EQ(log->entries.back().other, "ship");
    RunSteps(3);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_EQ(Physics2D::TouchingPairCount(), 0);
}

}  // namespace
