// The drifting decoration: a nudge slides it away, slows down by drag, never takes it further
// than maxNudge, and leaves it where it ended; away from the camera it costs nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/RubberDuckIdle.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::RubberDuckIdle;

RubberDuckIdle* MakeDuck(eng::Vec3 at) {
    auto* go = eng::GameObject::Create("Duck");
    go->transform().setLocalPosition(at);
    go->AddComponent<eng::SpriteRenderer>()->setSprite(eng::Sprite::Create(eng::Image(20, 20)));
    return go->AddComponent<RubberDuckIdle>();
}

TEST(RubberDuckIdleTest, NudgeDecaysAndStaysWithinMaxNudge) {
    test::TestRuntime runtime;
    struct Case {
        eng::Vec2 impulse;
        float expectedRest;  // where the offset settles: |v0| / drag, or maxNudge when further
    };
    const Case cases[] = {
        {{0.2f, 0}, 0.1f},  // settles inside the limit
        {{0, -0.3f}, 0.15f},
        {{3, 4}, 0.25f},  // a hard shove is held at maxNudge
    };
    for (const Case& c : cases) {
        RubberDuckIdle* duck = MakeDuck({});
        runtime.Step();
        duck->Nudge(c.impulse);
        float lastSpeed = duck->nudgeVelocity().Magnitude();
        for (int i = 0; i < 600; ++i) {
            duck->StepNudge(1.0f / 60);
            const float speed = duck->nudgeVelocity().Magnitude();
            ASSERT_LE(speed, lastSpeed);
            ASSERT_LE(duck->nudgeOffset().Magnitude(), duck->maxNudge + 1e-6f);
            lastSpeed = speed;
        }
        EXPECT_LT(lastSpeed, 1e-4f);
        EXPECT_NEAR(duck->nudgeOffset().Magnitude(), c.expectedRest, 0.01f);
        // The offset points the way it was pushed and does not spring back.
        const eng::Vec2 dir = c.impulse.Normalized();
        EXPECT_GT(duck->nudgeOffset().x * dir.x + duck->nudgeOffset().y * dir.y, 0);
        const eng::Vec2 settled = duck->nudgeOffset();
        for (int i = 0; i < 120; ++i) duck->StepNudge(1.0f / 60);
        EXPECT_NEAR(duck->nudgeOffset().x, settled.x, 1e-4f);
        EXPECT_NEAR(duck->nudgeOffset().y, settled.y, 1e-4f);
    }
}

TEST(RubberDuckIdleTest, DriftsAroundItsBaseAndAddsTheNudge) {
    test::TestRuntime runtime{1, true};  // drawn: a headless run does not drift
    RubberDuckIdle* duck = MakeDuck({1, 2, 0.5f});
    duck->randomizePhase = false;
    duck->Nudge({0.1f, 0});
    float maxDistance = 0;
    for (int i = 0; i < 600; ++i) {
        runtime.Step();
        const eng::Vec3 p = duck->transform().localPosition();
        ASSERT_FLOAT_EQ(p.z, 0.5f);
        const eng::Vec2 rel = eng::Vec2{p.x, p.y} - duck->basePosition() - duck->nudgeOffset();
        ASSERT_NEAR(rel.Magnitude(), duck->driftRadius, 1e-4f);
        maxDistance = std::max(maxDistance, eng::Vec2::Distance({p.x, p.y}, {1, 2}));
    }
    EXPECT_GT(duck->nudgeOffset().x, 0.04f);
    EXPECT_GT(maxDistance, duck->driftRadius + 0.04f);
}

TEST(RubberDuckIdleTest, OffScreenItHoldsStill) {
    test::TestRuntime runtime{1, true};
    auto* cam = eng::GameObject::Create("Camera");
    cam->setTag(eng::Camera::kMainCameraTag);
    cam->AddComponent<eng::Camera>();
    RubberDuckIdle* seen = MakeDuck({0, 0, 0});
    RubberDuckIdle* away = MakeDuck({500, 0, 0});
    runtime.Step(2);
    const eng::Vec3 awayAt = away->transform().localPosition();
    const eng::Vec3 seenAt = seen->transform().localPosition();
    runtime.Step(30);
    EXPECT_EQ(away->transform().localPosition().x, awayAt.x);
    EXPECT_EQ(away->transform().localPosition().y, awayAt.y);
    EXPECT_NE(seen->transform().localPosition().x, seenAt.x);
}

// A run that draws nothing keeps the decoration where it was placed, nudged or not.
TEST(RubberDuckIdleTest, HeadlessItIsNotMoved) {
    test::TestRuntime runtime;
    RubberDuckIdle* duck = MakeDuck({1, 2, 0.5f});
    duck->Nudge({0.1f, 0});
    runtime.Step(60);
    const eng::Vec3 p = duck->transform().localPosition();
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(duck->transform().localScale().x, 1.0f);
}

}  // namespace
