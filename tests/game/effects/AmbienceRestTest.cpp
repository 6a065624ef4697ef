// Ambience rests after the quiet time without player input and wakes on the next input: while
// resting nothing moves and no tween plays (so the window may sleep), and on waking every piece
// carries on from where it held.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/effects/AmbienceRest.h"
#include "game/effects/RubberDuckIdle.h"
#include "game/effects/SeaAmbience.h"
#include "game/weapons/PendulumSwing2D.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::AmbienceRest;

struct Scenery {
    game::CartoonFoamTopFlow* foam = nullptr;
    game::RubberDuckIdle* duck = nullptr;
    game::PendulumSwing2D* swing = nullptr;
    eng::Transform* segment = nullptr;
};

Scenery Build() {
    Scenery s;
    auto* root = eng::GameObject::Create("Sea");
    s.foam = game::AddWorldFoam(root->transform(), "Foam", "water/streak/0", {}, 12,
                                game::CartoonFoamTopFlow::Direction::LeftToRight, 4, 0);
    s.segment = s.foam->transform().GetChild(0);
    s.duck = game::AddWorldDecoration(root->transform(), "Duck", "decor/duck", {1, 1, 0}, 1, 0, 0);
    auto* swing = eng::GameObject::Create("Swing");
    s.swing = swing->AddComponent<game::PendulumSwing2D>();
    s.swing->perpetual = true;
    return s;
}

// Everything the pieces move, in one list, to see whether anything moved.
std::vector<float> Pose(const Scenery& s) {
    const eng::Vec3 seg = s.segment->localPosition();
    const eng::Vec3 strip = s.foam->transform().localPosition();
    const eng::Vec3 duck = s.duck->transform().localPosition();
    return {seg.x,
            strip.y,
            s.foam->transform().localEulerAngles().z,
            duck.x,
            duck.y,
            s.duck->transform().localScale().x,
            s.swing->transform().localEulerAngles().z};
}

TEST(AmbienceRestTest, RestsAfterTheQuietTimeHoldsStillAndWakesOnInput) {
    test::TestRuntime runtime(1, true);  // drawn: headless, scenery never moves
    AmbienceRest* rest = AmbienceRest::Ensure();
    ASSERT_EQ(rest->restSeconds, 12);
    Scenery s = Build();
    std::vector<bool> changes;
    eng::Subscription watch(AmbienceRest::OnRestChanged(),
                            [&](bool resting) { changes.push_back(resting); });

    runtime.RunSeconds(11.5);
    EXPECT_FALSE(AmbienceRest::Resting()) << "still inside the quiet time";
    std::vector<float> before = Pose(s);
    runtime.Step();
    EXPECT_NE(Pose(s), before) << "awake ambience moves every frame";

    runtime.RunSeconds(0.6);
    ASSERT_TRUE(AmbienceRest::Resting());
    EXPECT_EQ(changes, std::vector<bool>{true});
    const std::vector<float> held = Pose(s);
    EXPECT_EQ(eng::Tweens::PlayingCount(), 0) << "no tween may keep the window awake";
    runtime.RunSeconds(5);
    EXPECT_EQ(Pose(s), held) << "nothing new is shown while resting";

    // A touch wakes it: the next frame moves again, from where it held.
    eng::Input::Inject(eng::InputEvent::Finger(eng::InputEventType::FingerDown, 1, {10, 10}));
    runtime.Step();
    eng::Input::Inject(eng::InputEvent::Finger(eng::InputEventType::FingerUp, 1, {10, 10}));
    runtime.Step();
    EXPECT_FALSE(AmbienceRest::Resting());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    const std::vector<float> woke = Pose(s);
    EXPECT_NE(woke, held);
    // Two frames of motion at most; the strip's segment may have wrapped by its width (12),
    // which is seamless; angles are in degrees.
    const float wrapped = std::fmod(woke[0] - held[0] + 18.0f, 12.0f) - 6.0f;
    EXPECT_NEAR(wrapped, 0, 0.1f) << "the foam jumped on waking";
    const float most[] = {0, 0.1f, 0.2f, 0.1f, 0.1f, 0.05f, 1.5f};
    for (size_t i = 1; i < held.size(); ++i)
        EXPECT_NEAR(woke[i], held[i], most[i]) << "piece " << i << " jumped on waking";
    EXPECT_GT(eng::Tweens::PlayingCount(), 0);

    // The quiet time starts again from the input.
    runtime.RunSeconds(11.5);
    EXPECT_FALSE(AmbienceRest::Resting());
    runtime.RunSeconds(0.6);
    EXPECT_TRUE(AmbienceRest::Resting());
}

TEST(AmbienceRestTest, AnImpactWakesItAndWithoutAWatcherNothingRests) {
    test::TestRuntime runtime(1, true);  // drawn: headless, scenery never moves
    Scenery s = Build();
    runtime.RunSeconds(13);
    EXPECT_FALSE(AmbienceRest::Resting()) << "no watcher in the scene";
    const std::vector<float> before = Pose(s);
    runtime.Step();
    EXPECT_NE(Pose(s), before);

    AmbienceRest::Ensure();
    EXPECT_EQ(AmbienceRest::Ensure(), AmbienceRest::Instance()) << "one per scene";
    runtime.RunSeconds(12.1);
    ASSERT_TRUE(AmbienceRest::Resting());
    AmbienceRest::Stir();
    EXPECT_FALSE(AmbienceRest::Resting());
    const std::vector<float> stirred = Pose(s);
    runtime.Step();
    EXPECT_NE(Pose(s), stirred);
}

}  // namespace
