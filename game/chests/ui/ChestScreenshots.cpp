/*
 * Registers the screenshots of the chest screens, all taken in the menu scene. A shot has a step
 * that brings the screen about and a check that tells when it is ready. The order of registration
 * matters, because the shots build on each other: the first fills the slots, the second opens the
 * details popup, the third closes it and opens the chest in slot 0, and the last waits for that
 * same opening to finish.
 */
#include "game/chests/ui/ChestScreenshots.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ChestsTimerEvents.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/chests/ui/ChestInfoPopup.h"
#include "game/chests/ui/ChestLootVisual.h"
#include "game/chests/ui/ChestOpeningView.h"
#include "game/services/Screenshots.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shop/ui/ShopPopups.h"

namespace game {

namespace {

constexpr const char* kMenu = "ExampleMenuScene";

// Slot 0 ready, slot 1 unlocking, slot 2 locked, slot 3 empty (the run's save is a scratch one).
void ArrangeSlots() {
    // The shots before these may leave popups open over the menu.
    for (auto* popup : eng::World::FindObjectsOfType<SingleCardRewardPopup>(true)) popup->Hide();
    for (auto* popup : eng::World::FindObjectsOfType<IAP_ChestPopup>(true)) popup->Hide();
    if (UISpawner* spawner = UISpawner::Instance()) {
        // Closes popups until none gives way. The limit of 8 keeps a popup that stays on top from
        // holding the loop forever.
        for (int i = 0; i < 8 && spawner->CloseTopmostPopup(); ++i) {
        }
    }
    if (NavBarManager* nav = NavBarManager::Instance()) nav->OpenMenu(ScrollMenuType::MainMenu);
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers) return;
    // Stops when the first empty slot is slot 3 or no slot is empty, so chests already there are
    // kept and no more than three are added.
    for (int i = 0; i < 3 && timers->FirstEmptySlot() >= 0 && timers->FirstEmptySlot() < 3; ++i)
        timers->CollectNewChest();
    if (timers->GetSlotState(0) != ChestsTimerManager::SlotState::Empty)
        timers->SetChestUnlocked(0, true);
    if (timers->GetCurrentUnlockChestIndex() < 0) timers->StartChestTimer(1);
}

ChestOpeningView* Opening() {
    ChestOpeningView* view = ChestOpeningView::Instance();
    return view && view->IsShown() ? view : nullptr;
}

// Every loot of the chest on screen is out, and its cards have settled with their progress bars.
bool CardsSettled() {
    ChestOpeningView* view = Opening();
    if (!view || view->CurrentState() != ChestOpeningView::State::Resume) return false;
    bool anyCard = false;
    for (ChestLootVisual* loot : view->LootVisuals()) {
        // Inactive cells are spares from a bigger chest, and loots without a progress bar have
        // nothing to wait for.
        if (!loot->gameObject().activeSelf() || !loot->UsesProgressBar()) continue;
        anyCard = true;
        if (!loot->ProgressBar.Get() || !loot->ProgressBar->gameObject().activeSelf()) return false;
    }
    // A chest without cards does not count as settled, as the shot is meant to show one.
    return anyCard;
}

}  // namespace

void RegisterChestShots() {
    Screenshots::Add({"chest-slots.png", kMenu, ArrangeSlots,
                      [] {
                          UISpawner* spawner = UISpawner::Instance();
                          return !spawner || !spawner->TopmostPopup();
                      },
                      0.8});
    Screenshots::Add({"chest-info.png", kMenu,
                      [] {
                          // With no chest unlocking the index is negative, and the popup is asked
                          // for slot 0 instead.
                          if (ChestsTimerManager* timers = ChestsTimerManager::Instance())
                              ChestsTimerEvents::OnChestInfo.Invoke(
                                  std::max(timers->GetCurrentUnlockChestIndex(), 0));
                      },
                      [] {
                          ChestInfoPopup* popup = ChestInfoPopup::Instance();
                          return popup && popup->IsShown();
                      },
                      0.3});
    // Open the ready chest; the shot is taken as it bursts and its first loot flies out.
    Screenshots::Add({"chest-burst.png", kMenu,
                      [] {
                          if (ChestInfoPopup* popup = ChestInfoPopup::Instance()) popup->Hide();
                          ChestsTimerManager* timers = ChestsTimerManager::Instance();
                          if (timers && timers->IsReady(0))
                              timers->OpenChestIndex(0, ChestsManager::GetPlayerLevel());
                      },
                      [] {
                          ChestOpeningView* view = Opening();
                          if (!view) return false;
                          // The check is run again until it holds. The tap changes the state at
                          // once, so it is made a single time; the counter then comes on in the
                          // same step as the burst.
                          if (view->CurrentState() == ChestOpeningView::State::ChestOpen) {
                              view->Skip();  // the player's tap
                              return false;
                          }
                          return view->ItemLeftParent.Get() && view->ItemLeftParent->activeSelf();
                      },
                      0.12});
    // Needs no setup: the opening from the shot before goes on by itself, a loot every 0.5 s,
    // until it reaches Resume.
    Screenshots::Add({"chest-card.png", kMenu, {}, CardsSettled, 0.1});
}

}  // namespace game
