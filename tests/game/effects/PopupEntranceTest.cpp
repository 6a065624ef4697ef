// The chest opening screen and the level-up popup animate in every time they are shown, not only
// the first time.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/chests/ui/ChestOpeningView.h"
#include "game/chests/ui/ChestScreens.h"
#include "game/progression/ui/LevelUpPopup.h"
#include "game/shell/MenuPanels.h"
#include "tests/support/TestRuntime.h"

namespace {

// One row per popup, so both run through the same checks. The callables capture the test's locals
// by reference and must not outlive it.
struct Case {
    const char* name;
    std::function<void()> show, hide;
    std::function<float()> entrance;  // 0 when the entrance starts, 1 when it is over
};

TEST(PopupEntranceTest, ChestOpeningAndLevelUpAnimateInOnEveryShow) {
    test::TestRuntime runtime;
    eng::RectTransform* screen = eng::RectTransform::Create("Screen");
    screen->gameObject().AddComponent<eng::Canvas>()->setReferenceResolution({1080, 1920});
    game::ChestOpeningView* chests = game::BuildChestOpeningView(*screen);
    eng::World::Instantiate(game::LevelUpPopupPanel().objectTemplate);
    runtime.Step(2);
    game::LevelUpPopup* levelUp = game::LevelUpPopup::Instance();
    ASSERT_NE(levelUp, nullptr);
    eng::Transform* frame = levelUp->transform().Find("Panel");
    ASSERT_NE(frame, nullptr);
    // The resting scale, read before the first Show() so that the entrance can be measured as a
    // share of it, whatever its value.
    const float frameScale = frame->localScale().x;

    // Both rows report progress on one scale: alpha directly, the frame's size remapped. At 0.8 of
    // its resting scale the frame gives (0.8 - 0.6) / 0.4 = 0.5.
    const Case cases[] = {
        {"chest opening", [&] { chests->Root->SetActive(true); },
         [&] { chests->Root->SetActive(false); },
         [&] { return chests->Root->GetComponent<eng::CanvasGroup>()->alpha(); }},
        {"level up", [&] { levelUp->Show(); }, [&] { levelUp->OnCloseClicked(); },
         // From 60 % of its size to all of it.
         [&] { return (frame->localScale().x / frameScale - 0.6f) / 0.4f; }},
    };
    for (const Case& c : cases) {
        // The second pass matters most: a popup still at its finished state from the first show
        // would read near 1 and fail the check below.
        for (int show = 0; show < 2; ++show) {
            c.show();
            runtime.Step();
            EXPECT_LT(c.entrance(), 0.5f) << c.name << ", show " << show << ": starts small";
            runtime.RunSeconds(0.6);
            // For the frame, 0.02 of progress is 0.008 of its resting scale.
            EXPECT_NEAR(c.entrance(), 1.0f, 0.02f) << c.name << ", show " << show;
            c.hide();
            runtime.Step();
        }
    }
}

}  // namespace
