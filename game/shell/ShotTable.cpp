/*
 * Fills the screenshot table. Most entries pair an action that brings a screen up with a test that
 * tells when it is there, and the tests look their objects up afresh each time, since these may
 * not exist yet. The menu entries go through the live bar, popups and input rather than setting
 * state directly. They share one scene, so several first undo what an earlier entry may have left
 * open.
 */
#include "game/shell/ShotTable.h"

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/battle/ui/BattleScreenshots.h"
#include "game/cards/ui/DeckScreenshots.h"
#include "game/chests/ui/ChestScreenshots.h"
#include "game/effects/EffectsScreenshots.h"
#include "game/narrative/NarrativeScreenshots.h"
#include "game/progression/XPManager.h"
#include "game/progression/ui/LadderScreenshots.h"
#include "game/progression/ui/LevelUpPopup.h"
#include "game/progression/ui/XPBarView.h"
#include "game/scenes/StartupScenes.h"
#include "game/services/Screenshots.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/LoadingController.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/NavBarView.h"
#include "game/shell/SettingsPopup.h"
#include "game/shell/TabPager.h"
#include "game/shop/ui/ShopScreenshots.h"

namespace game {

namespace {

constexpr const char* kMenu = "ExampleMenuScene";

// The tab is current and its page has slid into place.
bool TabSettled(ScrollMenuType type) {
    NavBarManager* nav = NavBarManager::Instance();
    TabPager* pager = eng::World::FindObjectOfType<TabPager>();
    if (!nav || !pager || nav->CurrentMenuType != type) return false;
    // The page with index i rests at a strip offset of -i times the page width, so this sum is the
    // distance still to slide. With index 2 and a width of 1080 the rest is -2160: an offset of
    // -2159.7 leaves 0.3 and is settled, while -2100 leaves 60 and is not.
    return std::fabs(pager->StripOffset() +
                     static_cast<float>(static_cast<int>(type)) * pager->pageWidth) < 0.5f;
}

void AddTab(const char* file, ScrollMenuType type) {
    // The type is captured by value because the stored functions run after this call has returned.
    Screenshots::Add({file, kMenu, [type] { NavBarView::TapTab(type); },
                      [type] { return TabSettled(type); }, 0.6});
}

}  // namespace

void RegisterShellShots() {
    Screenshots::Add({"loading.png",
                      kLoadingSceneName,
                      {},
                      [] {
                          auto* loading = eng::World::FindObjectOfType<LoadingController>();
                          // Tested with at least, not equality, because progress may step past 0.4
                          // between two checks.
                          return loading && loading->LoadingProgress() >= 0.4f;
                      },
                      0});
    AddTab("menu-main.png", ScrollMenuType::MainMenu);
    // A finger half-way through a swipe from the main tab towards the deck (never opened yet):
    // both pages drawn. It then goes back and lifts, so the tab does not change.
    Screenshots::Add(
        {"menu-swipe.png", kMenu,
         [] {
             TabPager* pager = eng::World::FindObjectOfType<TabPager>();
             const auto* view = pager ? pager->GetComponent<eng::RectTransform>() : nullptr;
             if (!view) return;
             // Comes before the rectangle is read, since the finger's whole path is worked out
             // from it.
             eng::UISystem::Prepare();
             const eng::Vec2 middle = eng::Screen::FromCanvasSpace(view->worldRect().center());
             // Starts 250 to one side of the middle and travels 500, so the path is centred across
             // the view.
             const eng::Vec2 from = middle + eng::Vec2{-250, -300};
             // Static, so a repeated run reuses the same finger. It is taken out of the input
             // sources and cleared first, or it would be added twice and replay old steps.
             static const auto finger = std::make_shared<eng::ScriptedInput>();
             eng::Input::RemoveSource(finger.get());
             finger->Clear();
             // The wait between the two moves holds the pages apart, which gives the test below
             // time to see them so.
             finger->Press(from)
                 .MoveTo(from + eng::Vec2{500, 0}, 20)
                 .Wait(45)
                 .MoveTo(from, 10)
                 .Release();
             eng::Input::AddSource(finger);
         },
         [] {
             TabPager* pager = eng::World::FindObjectOfType<TabPager>();
             // The strip's resting offset for the main tab. The drag counts once the strip is more
             // than 400 past it: if the index were 2 and the width 1080, from -2160 to beyond
             // -1760.
             const float main = -static_cast<float>(static_cast<int>(ScrollMenuType::MainMenu)) *
                                (pager ? pager->pageWidth : 0);
             return pager && pager->IsDragging() && pager->StripOffset() - main > 400;
         },
         0});
    AddTab("menu-shop.png", ScrollMenuType::Shop);
    AddTab("menu-deck.png", ScrollMenuType::Deck);
    AddTab("menu-leaderboard.png", ScrollMenuType::Leaderboard);
    AddTab("menu-settings.png", ScrollMenuType::Settings);
    Screenshots::Add({"settings-popup.png", kMenu,
                      [] {
                          // An earlier entry may have left another tab open, so the main tab is
                          // chosen again and the test waits for both the popup and the page.
                          NavBarView::TapTab(ScrollMenuType::MainMenu);
                          if (SettingsPopup* popup = SettingsPopup::Instance()) popup->Show();
                      },
                      [] {
                          SettingsPopup* popup = SettingsPopup::Instance();
                          return popup && popup->IsShown() && TabSettled(ScrollMenuType::MainMenu);
                      },
                      0.4});
    // A real level-up: the XP still missing for the next level, granted as a match or a chest
    // would, opens the popup.
    Screenshots::Add({"level-up-popup.png", kMenu,
                      [] {
                          // Closes a popup left on top before the XP is granted, so that the
                          // level-up popup is not confused with it.
                          if (UISpawner* spawner = UISpawner::Instance())
                              spawner->CloseTopmostPopup();
                          // At the highest level no XP is granted, so this action does not bring
                          // the popup up.
                          if (XPManager* xp = XPManager::Instance(); xp && !xp->IsMaxLevel())
                              xp->AddXP(xp->XPMissingForNextLevel());
                      },
                      [] {
                          // And the top bar has counted up to the new level.
                          LevelUpPopup* popup = LevelUpPopup::Instance();
                          XPBarView* bar = eng::World::FindObjectOfType<XPBarView>();
                          // A missing bar does not hold the shot back; only one that is still
                          // counting does.
                          return popup && popup->IsShown() && !(bar && bar->IsAnimating());
                      },
                      0.4});
    // The locked tab: a tap shows its tooltip.
    Screenshots::Add({"menu-soon-locked.png", kMenu,
                      [] {
                          // Clears what the entry before may have left open, such as the level-up
                          // popup.
                          if (UISpawner* spawner = UISpawner::Instance())
                              spawner->CloseTopmostPopup();
                          NavBarView::TapTab(ScrollMenuType::ComingSoon);
                      },
                      [] {
                          // The tooltip hides itself 3 s after the tap, so this test can pass only
                          // within that time.
                          NavBarView* bar = eng::World::FindObjectOfType<NavBarView>();
                          NavBarButton* b =
                              bar ? bar->ButtonFor(ScrollMenuType::ComingSoon) : nullptr;
                          return b && b->IsTooltipShown() && true;
                      },
                      0.3});
}

// Entries are added in the order of these calls, so a new subsystem's call belongs at the point
// where its screens should come.
void RegisterAllShots() {
    RegisterShellShots();
    RegisterEffectsShots();
    RegisterShopShots();
    // Each subsystem's screens, in the order a run reaches them.
    RegisterChestShots();
    RegisterDeckShots();
    RegisterLadderShots();
    RegisterBattleShots();
    RegisterNarrativeShots();
}

}  // namespace game
