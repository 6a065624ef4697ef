// Swiping between the menu's tabs with a finger, through the real input path: one tab a swipe,
// snapping into place, locked tabs passed over, the page coming into view drawn while the finger
// drags it, and nothing while a popup is open.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/cards/ui/CardItemView.h"
#include "game/progression/RankManager.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/SettingsPopup.h"
#include "game/shell/TabPager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::ScrollMenuType;

class MenuSwipe : public shelltest::ShellMenu {
  protected:
    void SetUp() override {
        ShellMenu::SetUp();
        pager = eng::World::FindObjectOfType<game::TabPager>();
        ASSERT_NE(pager, nullptr);
    }
    void StartOn(ScrollMenuType tab) {
        game::NavBarManager::Instance()->OpenMenu(tab);
        runtime.RunSeconds(0.4);
        ASSERT_NEAR(pager->StripOffset(), OffsetOf(tab), 0.5f);
    }
    static float OffsetOf(ScrollMenuType tab) { return -1080.0f * static_cast<float>(tab); }
    static ScrollMenuType Current() { return game::NavBarManager::Instance()->CurrentMenuType; }
    // A finger across the upper part of the pages (clear of the main tab's Play button),
    // `dx` screen pixels sideways; it stays down until Release.
    void Drag(float dx) {
        const eng::Vec2 middle = ScreenOf(*pager) - eng::Vec2{0, 300};
        const eng::Vec2 from = middle - eng::Vec2{dx / 2, 0};
        Input().Press(from).MoveTo(from + eng::Vec2{dx, 0}, 12);
        PlayInput();
    }
    void Release() {
        Input().Release();
        PlayInput();
    }

    game::TabPager* pager = nullptr;
};

struct SwipeCase {
    const char* name;
    ScrollMenuType start;
    float dx;  // the finger's travel, screen pixels (the menu is 1080 wide)
    ScrollMenuType lands;
    ScrollMenuType peeks;  // the page the drag brings into view (None: none, at the edge)
};

class MenuSwipeCases : public MenuSwipe, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MenuSwipeCases, TheFingerDragsThePagesAndTheReleaseSnapsToATab) {
    const SwipeCase& c = GetParam();
    StartOn(c.start);
    Drag(c.dx);
    // The pages follow the finger while it is down (past the first few pixels), the tab does not
    // change yet.
    EXPECT_TRUE(pager->IsDragging());
    EXPECT_EQ(Current(), c.start);
    const float moved = pager->StripOffset() - OffsetOf(c.start);
    EXPECT_GT(moved * c.dx, 0) << "the pages move the finger's way";
    EXPECT_LE(std::fabs(moved), std::fabs(c.dx));
    EXPECT_TRUE(pager->PageShown(c.start));
    if (c.peeks != ScrollMenuType::None) {
        EXPECT_TRUE(pager->PageShown(c.peeks)) << "the page coming into view is drawn";
    }

    Release();
    EXPECT_FALSE(pager->IsDragging());
    EXPECT_EQ(Current(), c.lands);
    // The page being left stays drawn while it slides out.
    EXPECT_TRUE(pager->PageShown(c.start));
    runtime.RunSeconds(game::TabPager::kSlideSeconds + 0.1);
    EXPECT_NEAR(pager->StripOffset(), OffsetOf(c.lands), 0.5f);
    // At rest the landing page shows; the pages that only passed by hide again.
    EXPECT_TRUE(pager->PageShown(c.lands));
    for (ScrollMenuType passed : {c.start, c.peeks}) {
        if (passed != c.lands && passed != ScrollMenuType::None) {
            EXPECT_FALSE(pager->PageShown(passed)) << game::ScrollMenuTypeName(passed);
        }
    }
    // The bar follows the tab, and the menu is still the menu (no button took the drag for a tap).
    EXPECT_TRUE(Button(c.lands)->IsSelected());
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "ExampleMenuScene");
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, MenuSwipeCases,
    ::testing::Values(SwipeCase{"left_opens_the_next_tab", ScrollMenuType::MainMenu, -500,
                                ScrollMenuType::Leaderboard, ScrollMenuType::Leaderboard},
                      SwipeCase{"right_opens_the_previous_tab", ScrollMenuType::MainMenu, 500,
                                ScrollMenuType::Deck, ScrollMenuType::Deck},
                      SwipeCase{"a_short_drag_snaps_back", ScrollMenuType::MainMenu, 150,
                                ScrollMenuType::MainMenu, ScrollMenuType::Deck},
                      SwipeCase{"the_locked_tab_is_passed_over", ScrollMenuType::Leaderboard, -500,
                                ScrollMenuType::Settings, ScrollMenuType::ComingSoon},
                      SwipeCase{"back_over_the_locked_tab", ScrollMenuType::Settings, 500,
                                ScrollMenuType::Leaderboard, ScrollMenuType::ComingSoon},
                      SwipeCase{"past_the_first_tab_snaps_back", ScrollMenuType::Shop, 500,
                                ScrollMenuType::Shop, ScrollMenuType::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSwipe, APageNeverOpenedIsFilledWhenASwipeBringsItIntoView) {
    StartOn(ScrollMenuType::MainMenu);
    auto cardsShown = [] {
        size_t shown = 0;
        for (const game::CardItemView* card : eng::World::FindObjectsOfType<game::CardItemView>())
            shown += card->gameObject().activeInHierarchy() ? 1 : 0;
        return shown;
    };
    ASSERT_EQ(cardsShown(), 0u);
    Drag(500);  // towards the deck, which has not been opened
    EXPECT_GE(cardsShown(), 3u) << "the fleet and the collection are on the page";
    Release();
}

// The leaderboard is hidden like every tab's screen while another tab is current, yet its
// ranking is on the page, scrolled to the player, the first time a swipe brings it into view.
TEST_F(MenuSwipe, TheLeaderboardHidesAwayFromItsTabAndIsRankedWhenSwipedTo) {
    StartOn(ScrollMenuType::MainMenu);
    EXPECT_FALSE(pager->PageShown(ScrollMenuType::Leaderboard));
    auto* ladder = eng::World::FindObjectsOfType<game::RankManager>(true).front();
    auto rowsShown = [ladder] {
        const eng::RectTransform* rows = ladder->rankingParent.Get();
        size_t shown = 0;
        for (const eng::Transform* row : rows->transform().children())
            shown += row->gameObject().activeInHierarchy() ? 1 : 0;
        return shown;
    };
    Drag(-500);
    EXPECT_TRUE(pager->PageShown(ScrollMenuType::Leaderboard));
    EXPECT_GE(rowsShown(), 3u);
    // A new player is last: the list was scrolled down to their row before it first hid.
    EXPECT_LT(ladder->scrollRect->verticalNormalizedPosition(), 0.1f);
    Release();
    runtime.RunSeconds(game::TabPager::kSlideSeconds + 0.1);
    ASSERT_EQ(Current(), ScrollMenuType::Leaderboard);
    EXPECT_TRUE(pager->PageShown(ScrollMenuType::Leaderboard));

    // Left by a tap on the bar, it hides again.
    game::NavBarManager::Instance()->OpenMenu(ScrollMenuType::Shop);
    runtime.RunSeconds(1);
    EXPECT_FALSE(pager->PageShown(ScrollMenuType::Leaderboard));
}

TEST_F(MenuSwipe, SwipesAreIgnoredWhileAPopupIsOpen) {
    StartOn(ScrollMenuType::MainMenu);
    auto* popup = game::SettingsPopup::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    runtime.RunSeconds(0.5);
    ASSERT_TRUE(popup->IsShown());
    Drag(-500);
    EXPECT_FALSE(pager->IsDragging());
    EXPECT_NEAR(pager->StripOffset(), OffsetOf(ScrollMenuType::MainMenu), 0.5f);
    Release();
    runtime.RunSeconds(0.4);
    EXPECT_EQ(Current(), ScrollMenuType::MainMenu);
    EXPECT_NEAR(pager->StripOffset(), OffsetOf(ScrollMenuType::MainMenu), 0.5f);

    // Closed, the same swipe turns the page.
    popup->Hide();
    runtime.RunSeconds(0.5);
    Drag(-500);
    Release();
    EXPECT_EQ(Current(), ScrollMenuType::Leaderboard);
}

}  // namespace
