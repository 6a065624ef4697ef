// An impact pushes the floating decorations near it away from it, harder the nearer they are,
// and leaves those beyond its reach (and the UI's) alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/RubberDuckIdle.h"
#include "game/effects/SeaAmbience.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(ImpactNudgeTest, OnlyDecorationsWithinReachAreNudgedAwayFromTheImpact) {
    test::TestRuntime runtime{1, true};  // drawn: a headless run does not drift
    auto* sea = eng::GameObject::Create("Sea");
    const eng::Vec2 impact{1, -1};
    struct Case {
        eng::Vec2 at;
        bool nudged;
    };
    const Case cases[] = {
        {{2, -1}, true},      // 1 unit to the right
        {{1, 1}, true},       // 2 units above
        {{1, -3.9f}, true},   // 2.9 below, just inside
        {{4.5f, -1}, false},  // 3.5 away, beyond the reach of 3
        {{-2, 3}, false},
    };
    std::vector<game::RubberDuckIdle*> ducks;
    for (const Case& c : cases) {
        ducks.push_back(game::AddWorldDecoration(sea->transform(), "Duck", "decor/duck",
                                                 {c.at.x, c.at.y, 0}, 1, 0, 0));
    }
    // A decoration of the UI right on the spot: not on the sea.
    eng::RectTransform* screen = eng::RectTransform::Create("Screen");
    screen->gameObject().AddComponent<eng::Canvas>();
    game::RubberDuckIdle* uiDuck =
        game::AddUiDecoration(*screen, "UiDuck", "decor/duck", impact, {100, 100}, 0);

    EXPECT_EQ(game::NudgeDecorationsAround(impact, 1.0f, 3.0f), 3);
    EXPECT_EQ(uiDuck->nudgeVelocity().SqrMagnitude(), 0);
    for (size_t i = 0; i < ducks.size(); ++i) {
        const eng::Vec2 v = ducks[i]->nudgeVelocity();
        if (!cases[i].nudged) {
            EXPECT_EQ(v.SqrMagnitude(), 0) << "case " << i;
            continue;
        }
        const eng::Vec2 away = (cases[i].at - impact).Normalized();
        EXPECT_NEAR(v.x * away.x + v.y * away.y, v.Magnitude(), 1e-5f) << "away, case " << i;
    }
    // Nearer is harder: 1 unit gets two thirds, 2 units one third, 2.9 almost nothing.
    EXPECT_NEAR(ducks[0]->nudgeVelocity().Magnitude(), 2.0f / 3, 1e-4f);
    EXPECT_NEAR(ducks[1]->nudgeVelocity().Magnitude(), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(ducks[2]->nudgeVelocity().Magnitude(), 0.1f / 3, 1e-4f);

    // The push shows: the nudged decoration slides away and stays within its limit.
    runtime.RunSeconds(3);
    EXPECT_GT(ducks[0]->nudgeOffset().x, 0.2f);
    EXPECT_LE(ducks[0]->nudgeOffset().Magnitude(), ducks[0]->maxNudge + 1e-5f);
    EXPECT_EQ(ducks[3]->nudgeOffset().SqrMagnitude(), 0);
}

TEST(ImpactNudgeTest, WhereNothingIsDrawnNothingIsNudged) {
    test::TestRuntime runtime;
    auto* sea = eng::GameObject::Create("Sea");
    game::RubberDuckIdle* duck =
        game::AddWorldDecoration(sea->transform(), "Duck", "decor/duck", {2, -1, 0}, 1, 0, 0);
    EXPECT_EQ(game::NudgeDecorationsAround({1, -1}, 1.0f, 3.0f), 0);
    EXPECT_EQ(duck->nudgeVelocity().SqrMagnitude(), 0);
}

}  // namespace
