/*
 * Runs tweens on the position, scale and rotation of game objects and reads the transforms back
 * after a number of frames. A test creates its objects, starts tweens on their transforms and then
 * advances with rt.Step, where 60 steps make one second. Values part of the way are compared with
 * a tolerance, since sums of 1/60 are not exact, while finished moves and scales must match
 * exactly. The last test covers the tie between a tween and its transform, by which it is found,
 * stopped and dropped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

using eng::Ease;
using eng::GameObject;
using eng::RotateMode;
using eng::Time;
using eng::Tweens;
using eng::Vec3;
using eng::World;

// Through the real frame loop: 1/60 s frames, tweens installed as the frame's tween stage.
class TransformTweens : public ::testing::Test {
  protected:
    // Tweens are held globally, so state from an earlier test is cleared before the frame loop
    // starts to drive them.
    void SetUp() override {
        Tweens::Reset();
        Tweens::Install();
    }
    void TearDown() override { Tweens::Uninstall(); }

    // As a member it is built before SetUp and destroyed after TearDown, so the runtime outlives
    // the time the tweens are installed.
    test::TestRuntime rt;
};

namespace {

// Angles compared on the circle, so 360 and 0 are the same.
::testing::AssertionResult SameAngle(float a, float b) {
    if (std::fabs(eng::math::DeltaAngle(a, b)) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace

TEST_F(TransformTweens, MoveScaleAndRotateThroughTheFrameLoop) {
    GameObject* go = GameObject::Create("ship");
    auto& t = go->transform();
    t.setLocalPosition({1, 2, 0});
    eng::DoLocalMoveY(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    eng::DoScale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    eng::DoLocalRotate(t, 90.0f, 0.5f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s, half of each tween: y is midway from 2 to 4, the scale midway from 1
    // to 2, and the angle at 45 of 90.
    rt.Step(15);
    EXPECT_NEAR(t.localPosition().y, 3.0f, 1e-4f);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(SameAngle(t.localEulerAngles().z, 45.0f));
    rt.Step(15);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 4, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(SameAngle(t.localEulerAngles().z, 90.0f));
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TransformTweens, ScaledTweensStallAtTimeScaleZeroInTheFrameLoop) {
    GameObject* go = GameObject::Create("a");
    auto& t = go->transform();
    eng::DoLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    GameObject* ui = GameObject::Create("b");
    eng::DoLocalMoveX(ui->transform(), 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(eng::UpdateMode::Unscaled);
    // Set after both tweens exist. Over the next 0.5 s only the unscaled one moves.
    Time::setTimeScale(0);
    rt.Step(30);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_NEAR(ui->transform().localPosition().x, 0.5f, 1e-4f);
    Time::setTimeScale(1);
    rt.Step(30);
    // Half a second at normal speed gives half the way: the stalled time is not made up
    // afterwards.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TransformTweens, RotationTakesTheShortWayUnlessToldOtherwise) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    a->transform().setLocalEulerAngles({0, 0, 350});
    b->transform().setLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees up through 360, so half way is 0. FastBeyond360
    // takes the numbers as they stand and turns 340 degrees down, so half way is (350 + 10) / 2 =
    // 180.
    eng::DoLocalRotate(a->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    eng::DoLocalRotate(b->transform(), 10.0f, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // Two full turns, relative to where it is.
    eng::DoLocalRotate(c->transform(), Vec3{0, 0, 720}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    // A quarter of 720 is 180. This check is needed because at half time c stands at 360, which
    // cannot be told from never having moved.
    rt.Step(15);
    EXPECT_TRUE(SameAngle(c->transform().localEulerAngles().z, 180.0f));
    rt.Step(15);
    EXPECT_TRUE(SameAngle(a->transform().localEulerAngles().z, 0.0f)) << "through 360";
    EXPECT_TRUE(SameAngle(b->transform().localEulerAngles().z, 180.0f)) << "the long way";
    EXPECT_TRUE(SameAngle(c->transform().localEulerAngles().z, 0.0f));
    rt.Step(30);
    EXPECT_TRUE(SameAngle(a->transform().localEulerAngles().z, 10.0f));
    EXPECT_TRUE(SameAngle(b->transform().localEulerAngles().z, 10.0f));
}

// A turn about Z leaves a tilted object's other angles alone, and on a flat one gives the very
// rotation that setting the Euler angles gives.
TEST_F(TransformTweens, TurningAboutZKeepsTheOtherAnglesAndMatchesEulerAngles) {
    struct Case {
        Vec3 start;
        float to;
    };
    const Case cases[] = {
        {{0, 0, 0}, 37.5f}, {{0, 0, 300}, -45.0f}, {{20, 0, 10}, 80.0f}, {{0, 35, 0}, 190.0f}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("tilt");
        auto& t = go->transform();
        t.setLocalEulerAngles(c.start);
        // The expected angles are read back from the transform, so the reference object is set
        // with the angles as the transform reports them.
        const Vec3 before = t.localEulerAngles();
        eng::DoLocalRotate(t, c.to, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
        // 40 frames are about 0.67 s, well past the 0.5 s turn.
        rt.Step(40);
        GameObject* ref = GameObject::Create("reference");
        ref->transform().setLocalEulerAngles({before.x, before.y, c.to});
        const eng::Quat got = t.localRotation(), want = ref->transform().localRotation();
        EXPECT_TRUE(SameAngle(t.localEulerAngles().x, before.x)) << c.start.x;
        EXPECT_TRUE(SameAngle(t.localEulerAngles().y, before.y)) << c.start.y;
        EXPECT_TRUE(SameAngle(t.localEulerAngles().z, c.to)) << c.to;
        // Comparing components is stricter than comparing angles: q and -q are the same rotation
        // but would fail here. Tilted starts are held only to the angle tolerance.
        if (c.start.x == 0 && c.start.y == 0) {
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, want.z);
            EXPECT_EQ(got.w, want.w);
        }
    }
}

TEST_F(TransformTweens, PunchScaleComesBackToTheScaleItHad) {
    GameObject* go = GameObject::Create("bar");
    go->transform().setLocalScale({1.5f, 1.5f, 1});
    eng::DoPunchScale(go->transform(), Vec3{0.1f, 0.1f, 0.1f}, 0.5f, 10, 1.0f);
    // 5 frames are about 0.08 s, inside the 0.5 s punch. The 30 that follow carry it past the end,
    // where the old scale must be back exactly, with no rounding left over.
    rt.Step(5);
    EXPECT_NE(go->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
    rt.Step(30);
    EXPECT_EQ(go->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
}

TEST_F(TransformTweens, StoppedByTransformAndKilledWithTheirObject) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", &doomed->transform());
    int callbacks = 0;
    eng::DoLocalMoveY(kept->transform(), 1.0f, 1.0f);
    eng::DoScale(kept->transform(), 2.0f, 1.0f);
    eng::DoLocalMoveX(doomed->transform(), 5.0f, 1.0f).OnComplete([&] { ++callbacks; });
    eng::DoLocalMoveX(child->transform(), 5.0f, 1.0f).OnKill([&] { ++callbacks; });
    rt.Step(6);
    EXPECT_TRUE(Tweens::IsTweening(&kept->transform()));
    // Kill by transform stops every tween on it and returns how many, here the move and the scale.
    EXPECT_EQ(Tweens::Kill(&kept->transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(&kept->transform()));

    World::Destroy(doomed);  // the child goes with it
    rt.Step(60);             // would touch freed transforms if the tweens lived on
    // Neither the OnComplete on the parent nor the OnKill on the child ran: tweens whose object is
    // destroyed are dropped without calling back.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}
