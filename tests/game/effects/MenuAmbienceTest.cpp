// The menu's water: it holds still while another tab is shown and moves again when its tab
// comes back, and a tap on the page pushes away the floating things near it, not the far ones.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/CartoonFoamTopFlow.h"
#include "game/effects/MenuAmbience.h"
#include "game/effects/RubberDuckIdle.h"
#include "game/services/nav/NavBarEvents.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::ScrollMenuType;

class MenuAmbienceTest : public ::testing::Test {
  protected:
    test::TestRuntime runtime{1, true};  // drawn: a headless run does not drift
    eng::RectTransform* page = nullptr;

    void SetUp() override {
        eng::RectTransform* screen = eng::RectTransform::Create("Screen");
        screen->gameObject().AddComponent<eng::Canvas>()->setReferenceResolution({1080, 1920});
        page = eng::RectTransform::Create("Page", screen);
        page->StretchToParent();
        game::BuildMenuAmbience(*page);
        runtime.Step(2);
    }

    game::RubberDuckIdle* Decoration(const char* name) {
        eng::Transform* t = page->transform().Find(std::string("Ambience/") + name);
        return t ? t->gameObject().GetComponent<game::RubberDuckIdle>() : nullptr;
    }
};

TEST_F(MenuAmbienceTest, HoldsStillWhileAnotherTabIsShown) {
    game::RubberDuckIdle* duck = Decoration("RubberDuck");
    ASSERT_NE(duck, nullptr);
    std::vector<game::CartoonFoamTopFlow*> foams =
        eng::World::FindObjectsOfType<game::CartoonFoamTopFlow>();
    ASSERT_EQ(foams.size(), 2u);

    game::NavBarEvents::OnScrollFromTo.Invoke(ScrollMenuType::MainMenu, ScrollMenuType::Shop);
    runtime.Step();
    const eng::Vec3 held = duck->transform().localPosition();
    const float offset = foams[0]->offset();
    runtime.RunSeconds(2);
    EXPECT_EQ(duck->transform().localPosition(), held);
    EXPECT_EQ(foams[0]->offset(), offset);
    for (auto* foam : foams) EXPECT_TRUE(foam->held());

    // A change between two other tabs leaves it as it is; its own tab brings it back.
    game::NavBarEvents::OnScrollFromTo.Invoke(ScrollMenuType::Shop, ScrollMenuType::Deck);
    runtime.Step();
    EXPECT_TRUE(foams[0]->held());
    game::NavBarEvents::OnScrollFromTo.Invoke(ScrollMenuType::Deck, ScrollMenuType::MainMenu);
    runtime.RunSeconds(0.5);
    EXPECT_NE(duck->transform().localPosition(), held);
    EXPECT_NE(foams[0]->offset(), offset);
}

TEST_F(MenuAmbienceTest, ATapPushesAwayOnlyTheFloatingThingsNearIt) {
    game::RubberDuckIdle* duck = Decoration("RubberDuck");
    game::RubberDuckIdle* buoy = Decoration("Buoy");
    ASSERT_NE(duck, nullptr);
    ASSERT_NE(buoy, nullptr);
    // Just right of the duck, on screen (pixels from the top-left, y down).
    const eng::Vec3 at = duck->transform().position();
    const eng::Vec2 screen{at.x + 120, 1920 - at.y};
    eng::Input::Inject(eng::InputEvent::Finger(eng::InputEventType::FingerDown, 3, screen));
    runtime.Step();
    eng::Input::Inject(eng::InputEvent::Finger(eng::InputEventType::FingerUp, 3, screen));
    runtime.Step();
    EXPECT_LT(duck->nudgeVelocity().x, 0) << "pushed left, away from the tap";
    EXPECT_EQ(buoy->nudgeVelocity().SqrMagnitude(), 0) << "the buoy is across the page";
    runtime.RunSeconds(2);
    EXPECT_LT(duck->nudgeOffset().x, -10);
    EXPECT_LE(duck->nudgeOffset().Magnitude(), duck->maxNudge + 1e-3f);
}

}  // namespace
