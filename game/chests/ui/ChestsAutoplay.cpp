/*
 * Plays the chest part of the menu as a bot, taking at most one step per call. The order of the
 * checks is the order of screens on top: the opening screen, then the details popup, then the
 * slots. Nothing is remembered between calls; each one reads the current state again, so an unlock
 * takes several calls: tap the slot, then tap the popup's button.
 */
#include "game/chests/ui/ChestsAutoplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/chests/ui/ChestInfoPopup.h"
#include "game/chests/ui/ChestOpeningView.h"
#include "game/chests/ui/ChestTimerVisual.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

namespace {

bool Tap(eng::GameObject* object) {
    eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr;
    // False means nothing was pressed, which lets callers try another button.
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

bool Tap(eng::Button* button) {
    return button && Tap(&button->gameObject());
}

// A slot is tapped where the player sees it: on the main tab. An earlier chore may have left
// another tab showing, whose neighbours are hidden at rest.
bool TapSlot(ChestTimerVisual& slot) {
    if (!slot.gameObject().activeInHierarchy()) {
        NavBarManager* nav = NavBarManager::Instance();
        // Already on the main tab, so switching cannot reveal the slot; false keeps the bot from
        // repeating this step forever.
        if (!nav || nav->CurrentMenuType == ScrollMenuType::MainMenu) return false;
        nav->OpenMenu(ScrollMenuType::MainMenu);
        return true;
    }
    return Tap(&slot.gameObject());
}

}  // namespace

bool RunChestChore(const std::vector<eng::Ref<ChestTimerVisual>>& slots) {
    // The opening screen first: tap the chest and the loots out, then collect.
    if (ChestOpeningView* view = ChestOpeningView::Instance(); view && view->IsShown()) {
        // In Resume the loot is collected, in other states the skip button moves things on. The
        // result is true even if the button refuses the tap, so the bot comes back later.
        if (view->CurrentState() == ChestOpeningView::State::Resume)
            Tap(view->CollectButton.Get());
        else
            Tap(view->SkipButton.Get());
        return true;
    }
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers) return false;
    if (ChestInfoPopup* popup = ChestInfoPopup::Instance(); popup && popup->IsShown()) {
        // Tries to unlock, then to close, and hides the popup directly if neither button can be
        // pressed, so it cannot block the chore.
        if (!Tap(popup->UnlockButton.Get()) && !Tap(popup->CloseButton.Get())) popup->Hide();
        return true;
    }
    // Ready chests go before new unlocks, which frees their slots first.
    for (const auto& ref : slots) {
        ChestTimerVisual* slot = ref.Get();
        if (slot && timers->GetSlotState(slot->ChestIndex) == ChestsTimerManager::SlotState::Ready)
            return TapSlot(*slot);
    }
    // A chest is already unlocking, so no other is started and the chore has nothing more to do
    // for now.
    if (timers->GetCurrentUnlockChestIndex() >= 0) return false;
    // The tap on a waiting chest just asks for its details; the popup branch above continues on a
    // later call.
    for (const auto& ref : slots) {
        ChestTimerVisual* slot = ref.Get();
        if (slot &&
            timers->GetSlotState(slot->ChestIndex) == ChestsTimerManager::SlotState::Waiting)
            return TapSlot(*slot);
    }
    return false;
}

}  // namespace game
