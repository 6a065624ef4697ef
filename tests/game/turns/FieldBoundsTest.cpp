// Walls, followers and the looping image slide.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UIImage.h"
#include "game/turns/FollowPhysicsBody2D.h"
#include "game/turns/ImageMover.h"
#include "game/turns/LimitBouncer.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::Vec2;

// Tests the parts that bound and dress the playing field: walls that reflect bodies, a label that
// follows a body, and an image sliding between two points. The bounce formula is first checked as
// plain arithmetic, then through real collisions, where a wall and a ball are created and the
// physics runs until the ball turns back. The follower and the image slide each get their own
// runtime, and the slide's durations are read from the log.
TEST(LimitBouncerMath, MirrorsOnTheNormalWithTheSpeedRule) {
    test::TestRuntime rt;
    auto* wall = eng::GameObject::Create("Wall")->AddComponent<game::LimitBouncer>();
    struct Case {
        float boost, multiplier, minSpeed;
        Vec2 v, n, expected;
    };
    // Speed is multiplied or boosted, then raised to the minimum, while the direction is the
    // mirrored one. In the second case speed 5 plus boost 1 gives 6 along (0.6, 0.8), which is
    // (3.6, 4.8). In the last the multiplier leaves 0, yet the direction survives and the minimum
    // makes it 10. No case combines a boost with a multiplier other than 1, so their order is not
    // pinned down here.
    const Case cases[] = {
        {0, 1, 0, {3, -4}, {0, 1}, {3, 4}},    {1, 1, 0, {3, -4}, {0, 1}, {3.6f, 4.8f}},
        {0, 1, 0, {3, -4}, {0, -1}, {3, 4}},    // either side of the wall mirrors alike
        {0, 0.5f, 0, {-4, 0}, {2, 0}, {2, 0}},  // normals of any length
        {0, 0, 10, {0, -1}, {0, 1}, {0, 10}},   // a floor on the outgoing speed
    };
    // All three settings are overwritten in each pass, so nothing carries over from the case
    // before on the shared wall.
    for (const Case& c : cases) {
        wall->extraBoost = c.boost;
        wall->bounceMultiplier = c.multiplier;
        wall->minBounceSpeed = c.minSpeed;
        const Vec2 out = wall->BounceVelocity(c.v, c.n);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5);
        EXPECT_NEAR(out.y, c.expected.y, 1e-5);
    }
    EXPECT_TRUE(game::LimitBouncer::IsInLayerMask(3, eng::LayerMask::Of(3)));
    EXPECT_FALSE(game::LimitBouncer::IsInLayerMask(3, eng::LayerMask::Of(4)));
}

// Provides a wide wall and a ball to send at it. The wall's top face is at y -2.5; a ball of
// radius 0.3 starting at y -1 and falling at 4 per second touches it after 1.2 / 4 = 0.3 s.
class WallTest : public ::testing::Test {
  protected:
    test::TestRuntime rt;
    eng::LogCapture log;

    game::LimitBouncer* Wall(bool trigger) {
        eng::GameObject* object = eng::GameObject::Create("Wall");
        object->transform().setPosition({0, -3, 0});
        auto* box = object->AddComponent<eng::BoxCollider2D>();
        box->setSize({20, 1});
        box->setIsTrigger(trigger);
        return object->AddComponent<game::LimitBouncer>();
    }
    eng::Rigidbody2D* Ball(Vec2 at, Vec2 velocity,
                           eng::RigidbodyType2D type = eng::RigidbodyType2D::Dynamic) {
        eng::GameObject* object = eng::GameObject::Create("Ball");
        object->transform().setPosition({at.x, at.y, 0});
        auto* body = object->AddComponent<eng::Rigidbody2D>();
        // Without gravity or damping the ball reaches the wall with the velocity it was given, so
        // the expected bounce can be written down exactly.
        body->setGravityScale(0);
        body->setLinearDamping(0);
        object->AddComponent<eng::CircleCollider2D>()->setRadius(0.3f);
        body->setBodyType(type);
        body->setVelocity(velocity);
        // The ball starts with a spin so that a bounce that clears it can be noticed.
        body->setAngularVelocity(90);
        return body;
    }
};

TEST_F(WallTest, ASolidWallSendsAShipBackWithAMirrorBounceAndNoSpin) {
    Wall(false);
    eng::Rigidbody2D* ball = Ball({0, -1}, {3, -4});
    ASSERT_TRUE(rt.RunUntil([&] { return ball->velocity().y > 0; }, 2));
    // The wall keeps its default settings, which leave the speed at 5. The tolerance is wider than
    // for a trigger wall, since here the solver also handles a real contact.
    EXPECT_NEAR(ball->velocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(ball->velocity().y, 4.0f, 0.05f);
    EXPECT_EQ(ball->angularVelocity(), 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("[WB] Wall rebotó a Ball"));
}

TEST_F(WallTest, ATriggerWallBouncesOnEntry) {
    Wall(true);
    eng::Rigidbody2D* ball = Ball({0, -1}, {3, -4});
    // A trigger gives no contact response, so upward velocity can only come from the bounce
    // component.
    ASSERT_TRUE(rt.RunUntil([&] { return ball->velocity().y > 0; }, 2));
    EXPECT_NEAR(ball->velocity().x, 3.0f, 1e-3);
    EXPECT_NEAR(ball->velocity().y, 4.0f, 1e-3);
    EXPECT_TRUE(log.Contains("[WB] Trigger-bounce Ball en Wall"));
}

TEST_F(WallTest, KinematicBodiesAndMaskedLayersAreNotBounced) {
    // A trigger wall lets bodies pass, so a ball that is not bounced simply keeps falling and its
    // velocity shows it.
    game::LimitBouncer* wall = Wall(true);
    eng::Rigidbody2D* kinematic = Ball({-3, -1}, {0, -4}, eng::RigidbodyType2D::Kinematic);
    kinematic->setVelocity({0, -4});
    // In 0.6 s the ball falls 2.4 to y -3.4, so it has certainly entered the wall.
    rt.RunSeconds(0.6);
    EXPECT_LT(kinematic->velocity().y, 0.0f);

    // The mask is narrowed only after the kinematic check, so that check passes because of the
    // body type and not the layer.
    wall->bounceLayers = eng::LayerMask::Of(9);
    eng::Rigidbody2D* masked = Ball({3, -1}, {0, -4});
    rt.RunSeconds(0.6);
    EXPECT_LT(masked->velocity().y, 0.0f);
}

TEST(FollowPhysicsBody2D, FollowsThePositionButNotTheRotation) {
    test::TestRuntime rt;
    eng::GameObject* ship = eng::GameObject::Create("Ship");
    auto* body = ship->AddComponent<eng::Rigidbody2D>();
    body->setGravityScale(0);
    body->setVelocity({2, 0});
    body->setAngularVelocity(180);
    // As a child of the spinning ship the label would turn with it, by roughly 90 degrees in half
    // a second, if the component did not hold its rotation.
    eng::GameObject* label = eng::GameObject::Create("Label", &ship->transform());
    label->AddComponent<game::FollowPhysicsBody2D>()->body = body;
    rt.RunSeconds(0.5);
    EXPECT_NEAR(label->transform().position().x, body->position().x, 0.05f);
    const float z = label->transform().eulerAngles().z;
    // An upright label may read just above 0 or just below 360, so both sides of the seam are
    // accepted.
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
}

TEST(ImageMover, SlidesOnALoopAndObeysPauseAndSpeed) {
    test::TestRuntime rt;
    eng::LogCapture log;
    eng::GameObject* a = eng::GameObject::Create("A");
    eng::GameObject* b = eng::GameObject::Create("B");
    b->transform().setPosition({10, 0, 0});
    auto* image = eng::GameObject::Create("Image")->AddComponent<eng::UIImage>();
    auto* mover = eng::GameObject::Create("Mover")->AddComponent<game::ImageMover>();
    mover->targetImage = image;
    mover->initTransform = &a->transform();
    mover->endTransform = &b->transform();
    rt.Step();  // starts on creation
    // The default speed covers the distance of 10 in 2 s, which is 5 per second.
    EXPECT_TRUE(
        log.Contains("[ImageMover] Movimiento iniciado - Distancia: 10.00, Duración: "
                     "2.00s"));
    rt.RunSeconds(1.0);
    EXPECT_NEAR(image->transform().position().x, 5.0f, 0.2f);
    // After 2.5 s in total the image is 0.5 s into its second pass, at 0.5 * 5 = 2.5.
    rt.RunSeconds(1.5);  // looped back to the start and on
    EXPECT_NEAR(image->transform().position().x, 2.5f, 0.3f);

    mover->PauseMovement();
    const float paused = image->transform().position().x;
    rt.RunSeconds(0.5);
    EXPECT_EQ(image->transform().position().x, paused);
    mover->ResumeMovement();
    mover->ChangeSpeed(-3);  // corrected to 1: a ten-second slide, restarted
    EXPECT_EQ(mover->speed, 1.0f);
    // The first start logged 2.00s, so that earlier entry cannot satisfy this check.
    EXPECT_TRUE(
        log.Contains("[ImageMover] Movimiento iniciado - Distancia: 10.00, Duración: "
                     "10.00s"));

    // With one end missing, a start has to report the missing references.
    mover->endTransform.Reset();
    mover->StartMovement();
    EXPECT_TRUE(log.Contains("[ImageMover] Faltan referencias requeridas"));
}

}  // namespace
