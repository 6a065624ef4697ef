// Rigid bodies: impulses, body types, damping and sleep, transform sync, activation, bad input.
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsTest;

namespace {

struct ImpulseCase {
    const char* name;
    float mass;
    Vec2 impulse;
    bool capsule;  // the shape must not change the mass that was set
};

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, VelocityChangesByImpulseOverMass) {
    const ImpulseCase& c = GetParam();
    GameObject* go = GameObject::Create("ship");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->setMass(c.mass);
    if (c.capsule) {
        auto* capsule = go->AddComponent<CapsuleCollider2D>();
        capsule->setSize({1.0f, 3.0f});
        capsule->setDensity(7);
    } else {
        go->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    }
    rb->AddForce(c.impulse, ForceMode2D::Impulse);
    Vec2 expected = c.impulse / c.mass;
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-4f);

    // With no damping the velocity holds through the steps and the transform follows the body.
    RunSteps(10);
    EXPECT_NEAR(rb->mass(), c.mass, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f);
    Vec3 p = go->transform().position();
    EXPECT_NEAR(p.x, expected.x * 0.2f, 1e-3f);
    EXPECT_NEAR(p.y, expected.y * 0.2f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{"unit", 1.0f, {50, 0}, false},
                                           ImpulseCase{"heavy", 2.5f, {10, -20}, true},
                                           ImpulseCase{"light", 0.2f, {0, 3}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicBodyStopsAndIsNoLongerMovedByPhysics) {
    GameObject* ship = Ball("ship", {0, 0}, {4, 0});
    RunSteps(5);
    Rigidbody2D& rb = Body(ship);
    rb.setBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb.velocity(), Vec2{});
    const Vec3 stoppedAt = ship->transform().position();

    // Neither impulses nor a dynamic body ramming it move it.
    rb.AddForce({30, 0}, ForceMode2D::Impulse);
    Ball("rammer", {stoppedAt.x - 3, 0}, {10, 0});
    RunSteps(40);
    EXPECT_EQ(ship->transform().position(), stoppedAt);
    EXPECT_EQ(rb.velocity(), Vec2{});

    // Dynamic again: it answers impulses.
    rb.setBodyType(RigidbodyType2D::Dynamic);
    rb.AddForce({0, 2}, ForceMode2D::Impulse);
    RunSteps(5);
    EXPECT_GT(ship->transform().position().y, stoppedAt.y + 0.1f);
}

TEST_F(PhysicsTest, DampingBringsALaunchedBodyToRestAndThenToSleep) {
    GameObject* ship = Ball("ship", {0, 0});
    Rigidbody2D& rb = Body(ship);
    rb.setLinearDamping(1.0f);
    rb.AddForce({50, 0}, ForceMode2D::Impulse);
    ASSERT_TRUE(runtime.RunUntil([&] { return rb.velocity().Magnitude() < 0.1f; }, 10.0));
    EXPECT_GT(ship->transform().position().x, 20.0f);  // it really travelled

    // Once asleep the step leaves it alone: the transform is no longer rewritten.
    ASSERT_TRUE(runtime.RunUntil([&] { return !rb.IsAwake(); }, 5.0));
    EXPECT_EQ(Physics2D::AwakeBodyCount(), 0);
    const uint64_t version = ship->transform().version();
    RunSteps(20);
    EXPECT_EQ(ship->transform().version(), version);
}

TEST_F(PhysicsTest, TransformAndBodyFollowEachOther) {
    GameObject* ship = Ball("ship", {1, 2});
    Rigidbody2D& rb = Body(ship);
    rb.setAngularVelocity(90);  // degrees per second
    RunSteps(50);
    EXPECT_NEAR(ship->transform().eulerAngles().z, 90.0f, 0.5f);

    // Code moves the transform: the body is teleported before the next step, keeping its spin.
    ship->transform().setPosition({-5, 3, 7});
    RunSteps(1);
    EXPECT_NEAR(rb.position().x, -5.0f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ship->transform().position().z, 7.0f);  // depth is the scene's, not physics'
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 3}), ship->GetComponent<Collider2D>());
}

// The step writes the body's world pose back whether its object is a root or sits under a
// moved, turned parent (which the step leaves alone).
TEST_F(PhysicsTest, TheStepWritesTheWorldPoseBackUnderAParentToo) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform().setPosition({10, -4, 2});
    holder->transform().setEulerAngles({0, 0, 30});
    GameObject* rootShip = Ball("root", {0, 0}, {2, 1});
    GameObject* childShip = Ball("child", {0, 0}, {2, 1});
    childShip->transform().SetParent(&holder->transform(), false);
    childShip->transform().setLocalPosition({1, 1, 3});
    const Vec3 childStart = childShip->transform().position();
    for (GameObject* ship : {rootShip, childShip}) Body(ship).setAngularVelocity(45);
    RunSteps(25);  // half a second

    for (auto [ship, turned] : {std::pair{rootShip, 22.5f}, std::pair{childShip, 52.5f}}) {
        SCOPED_TRACE(ship->name());
        const Rigidbody2D& rb = Body(ship);
        const Vec3 p = ship->transform().position();
        EXPECT_NEAR(p.x, rb.position().x, 1e-4f);
        EXPECT_NEAR(p.y, rb.position().y, 1e-4f);
        EXPECT_NEAR(ship->transform().eulerAngles().z, rb.rotation(), 1e-2f);
        EXPECT_NEAR(rb.rotation(), turned, 0.1f);
    }
    EXPECT_NEAR(rootShip->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(childShip->transform().position().x - childStart.x, 1.0f, 1e-3f);
    EXPECT_NEAR(childShip->transform().position().z, childStart.z, 1e-4f);
    EXPECT_NEAR(holder->transform().position().x, 10.0f, 1e-6f);
    EXPECT_NEAR(holder->transform().eulerAngles().z, 30.0f, 1e-3f);
}

// A body on an object under another body rides along: each step's write-back of the outer
// one moves it, and it is placed there before the next step.
TEST_F(PhysicsTest, ABodyUnderAMovingBodyFollowsIt) {
    GameObject* carrier = Ball("carrier", {0, 0}, {5, 0});
    Body(carrier).setGravityScale(0);
    GameObject* rider = GameObject::Create("rider", &carrier->transform());
    rider->transform().setLocalPosition({0, 2, 0});
    rider->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    RunSteps(25);

    const Vec2 carried = Body(carrier).position();
    ASSERT_GT(carried.x, 2.0f);
    // One step behind at most: the last write-back has not reached the rider's body yet.
    EXPECT_NEAR(Body(rider).position().x, carried.x, 5 * 0.02f + 1e-3f);
    EXPECT_NEAR(Body(rider).position().y, 2.0f, 1e-4f);
    Physics2D::SyncTransforms();
    EXPECT_NEAR(Body(rider).position().x, carried.x, 1e-4f);
}

TEST_F(PhysicsTest, InactiveObjectLeavesTheSimulationAndComesBackAsItWas) {
    GameObject* ship = Ball("ship", {0, 0}, {2, 0});
    Rigidbody2D& rb = Body(ship);
    RunSteps(2);
    ship->SetActive(false);
    EXPECT_FALSE(rb.simulated());
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2(ship->transform().position())), nullptr);

    LogCapture log;
    rb.AddForce({5, 0}, ForceMode2D::Impulse);
    EXPECT_TRUE(log.ContainsSubstring("not in the simulation"));
    const Vec3 parked = ship->transform().position();
    RunSteps(10);
    EXPECT_EQ(ship->transform().position(), parked);

    ship->SetActive(true);
    EXPECT_TRUE(rb.simulated());
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);  // the impulse on the inactive body was dropped
    RunSteps(5);
    EXPECT_NEAR(ship->transform().position().x, parked.x + 0.2f, 1e-3f);
}

TEST_F(PhysicsTest, NonFiniteInputIsRejectedAndTheWorldCarriesOn) {
    GameObject* ship = Ball("ship", {0, 0}, {1, 0});
    Rigidbody2D& rb = Body(ship);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    LogCapture log;
    rb.setVelocity({nan, 0});
    rb.setAngularVelocity(inf);
    rb.AddForce({inf, 0}, ForceMode2D::Impulse);
    rb.AddForce({0, nan});
    rb.AddTorque(nan);
    rb.setMass(0);
    rb.setMass(nan);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 7u);
    EXPECT_EQ(rb.velocity(), (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);

    // A transform moved to NaN does not poison the body.
    ship->transform().setPosition({nan, 0, 0});
    RunSteps(2);
    EXPECT_TRUE(log.ContainsSubstring("not finite"));
    EXPECT_TRUE(std::isfinite(rb.position().x));
    EXPECT_TRUE(std::isfinite(ship->transform().position().x));  // written back from the body
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ASecondBodyOnAnObjectIsLeftOut) {
    GameObject* ship = Ball("ship", {0, 0}, {1, 0});
    LogCapture log;
    auto* second = ship->AddComponent<Rigidbody2D>();
    EXPECT_FALSE(second->simulated());
    EXPECT_TRUE(log.ContainsSubstring("already has a Rigidbody2D"));
    RunSteps(10);
    EXPECT_NEAR(ship->transform().position().x, 0.2f, 1e-3f);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesPhysics) {
    GameObject* ship = Ball("ship", {0, 0}, {3, 0});
    runtime.Step(10);
    Time::setTimeScale(0);
    const int64_t steps = Physics2D::StepCount();
    const Vec3 at = ship->transform().position();
    runtime.Step(30);
    EXPECT_EQ(Physics2D::StepCount(), steps);
    EXPECT_EQ(ship->transform().position(), at);
    Time::setTimeScale(1);
    runtime.Step(3);
    EXPECT_GT(ship->transform().position().x, at.x);
}

}  // namespace
