// The scrolling foam strip: seamless at every offset in both directions, its width from the
// sprite or the authored value, and a restart from wherever the segments stand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/effects/CartoonFoamTopFlow.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::CartoonFoamTopFlow;

struct Strip {
    CartoonFoamTopFlow* foam;
    eng::Transform* a;
    eng::Transform* b;
};

// Two segment children, optionally with sprites; the component is added inactive so its
// settings are in place before it first plays.
Strip MakeStrip(CartoonFoamTopFlow::Direction direction, bool withSprite, float segmentScale = 1) {
    auto* root = eng::GameObject::Create("Foam");
    root->SetActive(false);
    auto* a = eng::GameObject::Create("A", &root->transform());
    auto* b = eng::GameObject::Create("B", &root->transform());
    a->transform().setLocalPosition({0.5f, 0.2f, 0});
    a->transform().setLocalScale({segmentScale, segmentScale, 1});
    if (withSprite) {
        auto sprite = eng::Sprite::Create(eng::Image(300, 20));  // 3 units wide at 100 px/unit
        a->AddComponent<eng::SpriteRenderer>()->setSprite(sprite);
        b->AddComponent<eng::SpriteRenderer>()->setSprite(sprite);
    }
    auto* foam = root->AddComponent<CartoonFoamTopFlow>();
    foam->direction = direction;
    foam->cycleSeconds = 2;
    foam->segmentWidth = 1.5f;
    root->SetActive(true);
    return {foam, &a->transform(), &b->transform()};
}

TEST(FoamFlowTest, SegmentBTrailsAByOneWidthAtEveryOffset) {
    struct Case {
        CartoonFoamTopFlow::Direction direction;
        bool withSprite;
        float segmentScale;
        float width;
    };
    const Case cases[] = {
        {CartoonFoamTopFlow::Direction::LeftToRight, false, 1, 1.5f},
        {CartoonFoamTopFlow::Direction::RightToLeft, false, 1, 1.5f},
        // The sprite's world width over the segment's scale: the same 3 units at any scale.
        {CartoonFoamTopFlow::Direction::LeftToRight, true, 1, 3},
        {CartoonFoamTopFlow::Direction::RightToLeft, true, 2, 3},
    };
    for (const Case& c : cases) {
        test::TestRuntime runtime{1, true};  // drawn: headless, foam stands still
        Strip s = MakeStrip(c.direction, c.withSprite, c.segmentScale);
        const float sign = c.direction == CartoonFoamTopFlow::Direction::LeftToRight ? 1.0f : -1.0f;
        SCOPED_TRACE(testing::Message() << "sign " << sign << " sprite " << c.withSprite);
        EXPECT_FLOAT_EQ(s.foam->width(), c.width);
        const float startA = s.a->localPosition().x;
        float travelled = 0;
        // 2.5 cycles: past the wrap-around, where a seam would show first.
        for (int frame = 0; frame < 300; ++frame) {
            runtime.Step();
            const eng::Vec3 a = s.a->localPosition();
            const eng::Vec3 b = s.b->localPosition();
            ASSERT_NEAR(a.x - b.x, sign * c.width, 1e-4f) << "frame " << frame;
            ASSERT_FLOAT_EQ(a.y, b.y);
            const float offset = (a.x - startA) * sign;
            ASSERT_GE(offset, -1e-5f);
            ASSERT_LE(offset, c.width + 1e-5f);
            travelled = std::max(travelled, offset);
        }
        EXPECT_GT(travelled, 0.9f * c.width);  // it really scrolled the whole width
    }
}

TEST(FoamFlowTest, RestartsFromWhereTheSegmentsStand) {
    test::TestRuntime runtime{1, true};  // drawn: headless, foam stands still
    Strip s = MakeStrip(CartoonFoamTopFlow::Direction::LeftToRight, false);
    runtime.RunSeconds(0.7);
    const eng::Vec3 where = s.a->localPosition();
    s.foam->gameObject().SetActive(false);
    EXPECT_FALSE(s.foam->isPlaying());
    runtime.RunSeconds(0.5);
    EXPECT_EQ(s.a->localPosition().x, where.x);  // stopped means stopped

    s.foam->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(s.foam->baseA().x, where.x);
    EXPECT_FLOAT_EQ(s.b->localPosition().x, where.x - 1.5f);
    runtime.Step(10);
    EXPECT_GT(s.a->localPosition().x, where.x);
}

TEST(FoamFlowTest, MissingSegmentsWarnAndDoNothing) {
    test::TestRuntime runtime;
    eng::LogCapture log;
    auto* root = eng::GameObject::Create("Foam");
    auto* foam = root->AddComponent<CartoonFoamTopFlow>();
    runtime.Step();
    EXPECT_TRUE(
        log.Contains("[CartoonFoamTopFlow] Asigna segmentA y segmentB (dos imágenes de espuma)."));
    EXPECT_FALSE(foam->isPlaying());
}

TEST(FoamFlowTest, StripBobsTiltsAndShimmers) {
    test::TestRuntime runtime{1, true};  // drawn: headless, foam stands still
    Strip s = MakeStrip(CartoonFoamTopFlow::Direction::LeftToRight, true);
    eng::Transform& root = s.foam->transform();
    auto* sprite = s.a->gameObject().GetComponent<eng::SpriteRenderer>();
    float maxY = 0, maxTilt = 0, minAlpha = 1;
    for (int frame = 0; frame < 360; ++frame) {
        runtime.Step();
        maxY = std::max(maxY, root.localPosition().y);
        float z = root.localEulerAngles().z;
        maxTilt = std::max(maxTilt, z > 180 ? z - 360 : z);
        minAlpha = std::min(minAlpha, sprite->color().a);
    }
    EXPECT_NEAR(maxY, 0.05f, 1e-3f);
    EXPECT_NEAR(maxTilt, 2.0f, 0.05f);
    EXPECT_NEAR(minAlpha, 0.9f, 1e-3f);
}

// Headless nothing shows the foam: it is placed and stays, plays no tween, and takes from the
// shared random source exactly what a drawn strip takes.
TEST(FoamFlowTest, HeadlessItIsPlacedAndStaysAndDrawsTheSameRandomNumbers) {
    float next[2] = {};
    for (bool drawn : {false, true}) {
        test::TestRuntime runtime{7, drawn};
        Strip s = MakeStrip(CartoonFoamTopFlow::Direction::LeftToRight, true);
        next[drawn] = eng::Random::Range(0.0f, 1.0f);
        if (drawn) continue;
        EXPECT_EQ(eng::Tweens::Count(), 0);
        EXPECT_FALSE(s.foam->isPlaying());
        const eng::Vec3 a = s.a->localPosition();
        EXPECT_FLOAT_EQ(s.b->localPosition().x, a.x - 3.0f) << "B one width behind A";
        runtime.RunSeconds(1);
        EXPECT_EQ(s.a->localPosition().x, a.x);
        EXPECT_EQ(s.foam->transform().localEulerAngles().z, 0.0f);
    }
    EXPECT_EQ(next[0], next[1]);
}

}  // namespace
