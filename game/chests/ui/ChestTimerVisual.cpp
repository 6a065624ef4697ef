/*
 * Draws one chest slot from the state held by ChestsTimerManager and turns taps into requests to
 * it. Refresh redraws the whole slot, while Update compares the manager's state with the last
 * drawn one, calls Refresh on a change and otherwise just advances the countdown and price. Events
 * trigger a Refresh as well, so a change can show before the next Update. The view stores no chest
 * data of its own, and without a manager it shows the empty dock.
 */
#include "game/chests/ui/ChestTimerVisual.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ChestsTimerEvents.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/chests/ui/ChestUi.h"

namespace game {

namespace {

// Objects that have been destroyed since they were assigned are skipped.
void SetAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (eng::GameObject* o = object.Get()) o->SetActive(active);
    }
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ChestTimerVisual::Start() {
    // This event carries no slot index, so each view hears about each opened chest. A view redraws
    // only if its own slot no longer holds a chest.
    subscriptions_.Add(ChestEvents::OnChestOpened,
                       [this](const std::vector<ChestLoot>&, std::function<void()>) {
                           ChestsTimerManager* timers = ChestsTimerManager::Instance();
                           if (timers && !timers->GetCollectedChest(ChestIndex)) Refresh();
                       });
    subscriptions_.Add(ChestsTimerEvents::OnChestTimerStart, [this](int index) {
        if (index == ChestIndex) Refresh();
    });
    subscriptions_.Add(ChestsTimerEvents::OnChestLoot, [this](int index) {
        if (index == ChestIndex) Refresh();
    });
    Refresh();
}

void ChestTimerVisual::OnDestroy() {
    // The handlers capture `this`, so they must be gone before the view is; a later event would
    // otherwise call into a destroyed object.
    subscriptions_.Clear();
}

// Switches the state elements off first and then turns on those of one state, so it can be called
// at any time and in any earlier state.
void ChestTimerVisual::Refresh() {
    _isTimerState = false;
    SetAll(LockedStateElements, false);
    SetAll(TimerStateElements, false);
    SetAll(ReadyStateElements, false);
    SetActive(HardCurrencyParent, false);

    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    std::shared_ptr<ChestConfig> chest = timers ? timers->GetCollectedChest(ChestIndex) : nullptr;
    // Recorded before the early return below, so that an empty slot also counts as drawn and
    // Update does not refresh it each frame.
    shownState_ = timers ? static_cast<int>(timers->GetSlotState(ChestIndex)) : -1;
    if (!chest) {
        SetActive(ChestDock, false);
        SetActive(EmptyDock, true);
        return;
    }
    if (eng::UIImage* icon = Icon.Get()) icon->setSprite(chest_ui::Icon(chest->IconClosed));
    SetActive(ChestDock, true);
    SetActive(EmptyDock, false);
    if (eng::Text* total = TotalTime.Get())
        total->setText(ChestsTimerManager::SingleValueTimerString(chest->Duration));

    switch (timers->GetSlotState(ChestIndex)) {
        case ChestsTimerManager::SlotState::Ready:
            SetAll(ReadyStateElements, true);
            break;
        case ChestsTimerManager::SlotState::Unlocking:
            SetAll(TimerStateElements, true);
            // Lets Update keep the countdown running; in the other states it stops after the state
            // check.
            _isTimerState = true;
            if (timers->Config && timers->Config->HardCurrencyPerHour > 0) {
                SetActive(HardCurrencyParent, true);
                ShowPrice();
            }
            if (eng::Text* timer = Timer.Get())
                timer->setText(
                    ChestsTimerManager::DoubleValueTimerString(timers->TimeBeforeUnlockIsReady()));
            break;
        // Any other state with a chest in the slot, such as Waiting, is drawn as locked with its
        // full unlock time.
        default:
            SetAll(LockedStateElements, true);
            break;
    }
}

void ChestTimerVisual::ShowPrice() {
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    eng::Text* price = HardCurrencyPrice.Get();
    if (!timers || !price) return;
    const int cost = timers->GetHardPriceForIndex(ChestIndex);
    price->setText(std::to_string(cost));
    // A balance equal to the cost is enough: with a cost of 30, 30 gems give the affordable colour
    // and 29 the other.
    price->setColor(chest_ui::PriceColor(ChestsManager::GetHard() >= cost));
}

void ChestTimerVisual::Update() {
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers) return;
    // Catches changes that came without an event. Refresh stores the new state, so the next frame
    // passes this check.
    if (static_cast<int>(timers->GetSlotState(ChestIndex)) != shownState_) {
        Refresh();
        return;
    }
    if (!_isTimerState) return;
    const auto left = timers->TimeBeforeUnlockIsReady();
    // At zero the slot is redrawn from the manager's state, so the countdown text is not set to a
    // time of zero or less here.
    if (left.count() <= 0 ||
        timers->GetSlotState(ChestIndex) != ChestsTimerManager::SlotState::Unlocking) {
        Refresh();
        return;
    }
    if (eng::Text* timer = Timer.Get())
        timer->setText(ChestsTimerManager::DoubleValueTimerString(left));
    // Repeated each frame because both the price and the gem balance that sets its colour can
    // change while the chest unlocks.
    if (timers->Config && timers->Config->HardCurrencyPerHour > 0) {
        SetActive(HardCurrencyParent, true);
        ShowPrice();
    }
}

void ChestTimerVisual::OnClicked() {
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers) return;
    // Asks the manager for the state at the moment of the tap instead of using shownState_, which
    // may be a frame old.
    switch (timers->GetSlotState(ChestIndex)) {
        case ChestsTimerManager::SlotState::Ready:
            timers->OpenChestIndex(ChestIndex, ChestsManager::GetPlayerLevel());
            Refresh();
            break;
        case ChestsTimerManager::SlotState::Empty:
            break;
        // Locked and unlocking chests change nothing here; the event passes the slot index to
        // whoever shows the details.
        default:
            ChestsTimerEvents::OnChestInfo.Invoke(ChestIndex);
            break;
    }
}

}  // namespace game
