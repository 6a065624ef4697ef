/*
 * Fills and runs the chest details popup. The OnChestInfo event calls Show, which reads the chest
 * from ChestsTimerManager, sets the texts and picks the buttons for the current unlock state. If
 * the shown chest is the one unlocking, Update then refreshes the countdown and the offer every
 * frame until the time runs out or the unlock index changes. The click handlers pass _index, set
 * by Show, back to the manager.
 */
#include "game/chests/ui/ChestInfoPopup.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/chests/ChestConfig.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ChestsTimerEvents.h"
#include "game/chests/ChestsTimerManager.h"
#include "game/chests/ui/ChestUi.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"

namespace game {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

// Whole hours only, the rest is dropped: 45 gives "-45min", 60 gives "-1h" and 90 also gives
// "-1h".
std::string VideoLabel(int minutes) {
    if (minutes >= 60) return fmt::format("-{}h", minutes / 60);
    return fmt::format("-{}min", minutes);
}

}  // namespace

ChestInfoPopup* ChestInfoPopup::Instance() {
    return eng::World::FindObjectOfType<ChestInfoPopup>(true);
}

void ChestInfoPopup::Awake() {
    // The handler captures this, so OnDestroy resets the subscription before the popup goes away.
    info_ = eng::Subscription(ChestsTimerEvents::OnChestInfo, [this](int index) { Show(index); });
    Hide();
}

void ChestInfoPopup::OnDestroy() {
    info_.Reset();
}

bool ChestInfoPopup::IsShown() const {
    const eng::GameObject* root = Root.Get() ? Root.Get() : &gameObject();
    return root->activeSelf();
}

void ChestInfoPopup::Hide() {
    // Stops Update from working on a closed popup.
    _isUnlockingThisChest = false;
    if (eng::GameObject* root = Root.Get()) root->SetActive(false);
}

void ChestInfoPopup::Show(int index) {
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    std::shared_ptr<ChestConfig> chest = timers ? timers->GetCollectedChest(index) : nullptr;
    // No manager or no chest in that slot: the popup stays as it was, with its previous _index.
    if (!chest) return;
    const ChestsTimerConfig& config = *timers->Config;
    _index = index;
    _config = chest;
    _isUnlockingThisChest = false;
    if (eng::GameObject* root = Root.Get()) root->SetActive(true);

    if (eng::Text* title = Title.Get()) title->setText(chest->Name + " Crate");
    if (eng::UIImage* icon = Icon.Get()) icon->setSprite(chest_ui::Icon(chest->IconClosed));
    if (eng::Text* timer = Timer.Get())
        timer->setText(ChestsTimerManager::SingleValueTimerString(chest->Duration));
    if (eng::Text* label = SpeedUpRVButtonText.Get())
        label->setText(VideoLabel(config.RVMinutesSkipped));
    // All three buttons go off first, so each branch below only switches on what it offers and
    // nothing remains from the chest shown before.
    SetActive(UnlockButton, false);
    SetActive(RVButton, false);
    if (eng::Button* hard = HardCurrencyButton.Get()) hard->gameObject().SetActive(false);

    // What the chest holds at the player's level (the coins vary by up to a tenth more).
    const auto level = static_cast<float>(ChestsManager::GetPlayerLevel());
    const int cards = static_cast<int>(chest->CardAmountCurve.Evaluate(level));
    const int soft = static_cast<int>(chest->SoftAmountCurve.Evaluate(level));
    SetActive(SoftCurrencyDock, soft > 0);
    // Both ends are whole numbers, rounded down: 125 coins show as "125-137", since 137.5 is cut.
    if (eng::Text* coins = SoftCurrencyQuantity.Get())
        coins->setText(
            fmt::format("{}-{}", soft, static_cast<int>(static_cast<float>(soft) * 1.1f)));
    if (eng::Text* count = CardsCount.Get()) count->setText(std::to_string(cards));

    const bool ads = KorvanPackagesPelluxBridge::AreAdsImplemented();
    const int unlocking = timers->GetCurrentUnlockChestIndex();
    eng::Text* description = Description.Get();
    // Three cases: this chest is unlocking, nothing is unlocking (a negative index), or another
    // chest is. In the first and last, gems take precedence: the video is considered only when
    // HardCurrencyPerHour isn't positive.
    if (unlocking == index) {
        if (description) description->setText(kUnlockingSoonText);
        _isUnlockingThisChest = true;
        if (config.HardCurrencyPerHour > 0) {
            ShowHardPrice(timers->GetHardPriceForIndex(index));
        } else if (ads && config.RVMinutesSkipped > 0) {
            SetActive(RVButton, true);
            // The remaining time is in seconds and the skip in minutes: with 30 minutes skipped,
            // 1800 seconds or less left means one video finishes the unlock. The cast makes the
            // product 64-bit.
            ShowVideoLabels(timers->TimeBeforeUnlockIsReady().count() <=
                            static_cast<int64_t>(config.RVMinutesSkipped) * 60);
        }
    } else if (unlocking < 0) {
        if (description) description->setText(kIdleText);
        SetActive(UnlockButton, true);
    } else {
        if (description) description->setText(kAnotherUnlockingText);
        if (config.HardCurrencyPerHour > 0) {
            ShowHardPrice(timers->GetHardPriceForIndex(index));
        } else if (ads && config.RVMinutesSkipped > 0 &&
                   chest->Duration < static_cast<float>(config.RVMinutesSkipped)) {
            // Here a video is offered only if it covers the chest's whole Duration, such as 20
            // minutes against 30 skipped, so the unlock label replaces the speed-up ones.
            SetActive(RVButton, true);
            SetActive(SpeedUpRVDefaultText, false);
            if (eng::Text* label = SpeedUpRVButtonText.Get()) label->gameObject().SetActive(false);
            SetActive(SpeedUpRVUnlockText, true);
        }
    }
}

// Called by Show and again each frame by Update, so the price and its colour follow the remaining
// time and the gem balance. A balance equal to the price is enough.
void ChestInfoPopup::ShowHardPrice(int price) {
    eng::Button* hard = HardCurrencyButton.Get();
    if (!hard) return;
    hard->gameObject().SetActive(true);
    const bool affordable = ChestsManager::GetHard() >= price;
    hard->setInteractable(affordable);
    if (eng::Text* text = HardCurrencyPrice.Get()) {
        text->setText(std::to_string(price));
        text->setColor(chest_ui::PriceColor(affordable));
    }
}

// The two speed-up labels and the unlock label exclude each other. Update calls this too, so they
// swap when the time left drops to what one video skips.
void ChestInfoPopup::ShowVideoLabels(bool finishes) {
    if (eng::Text* label = SpeedUpRVButtonText.Get()) label->gameObject().SetActive(!finishes);
    SetActive(SpeedUpRVDefaultText, !finishes);
    SetActive(SpeedUpRVUnlockText, finishes);
}

void ChestInfoPopup::Update() {
    if (!_isUnlockingThisChest) return;
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    // The unlock can end or move elsewhere while the popup is open; the time read below would then
    // not belong to this chest.
    if (!timers || timers->GetCurrentUnlockChestIndex() != _index) {
        Hide();
        return;
    }
    const auto left = timers->TimeBeforeUnlockIsReady();
    if (left.count() <= 0) {
        Hide();
        return;
    }
    if (eng::Text* timer = Timer.Get())
        timer->setText(ChestsTimerManager::DoubleValueTimerString(left));
    const ChestsTimerConfig& config = *timers->Config;
    if (config.HardCurrencyPerHour > 0) {
        ShowHardPrice(timers->GetHardPriceForIndex(_index));
    } else if (config.RVMinutesSkipped > 0) {
        ShowVideoLabels(left.count() <= static_cast<int64_t>(config.RVMinutesSkipped) * 60);
    }
}

void ChestInfoPopup::OnOpenClicked() {
    if (ChestsTimerManager* timers = ChestsTimerManager::Instance())
        timers->StartChestTimer(_index);
    // Closes whether or not the timer was started; the result isn't looked at.
    Hide();
}

void ChestInfoPopup::OnRVClicked() {
    _isHardCurrencyUnlock = false;
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    if (!timers) return;
    // The callback may run after the popup or the manager is gone, so it holds a Ref instead of
    // this and looks both up again.
    eng::Ref<ChestInfoPopup> self(this);
    const int index = _index;
    // The callback ignores its bool and asks whether the slot still holds a chest. If it does, the
    // popup stays open and Update goes on with the new time.
    timers->SpeedUpWithVideo(index, [self, index](bool) {
        ChestInfoPopup* popup = self.Get();
        ChestsTimerManager* manager = ChestsTimerManager::Instance();
        // The chest was opened: nothing is left to show.
        if (popup && manager && !manager->GetCollectedChest(index)) popup->Hide();
    });
}

void ChestInfoPopup::OnHardClicked() {
    _isHardCurrencyUnlock = true;
    ChestsTimerManager* timers = ChestsTimerManager::Instance();
    // Stays open when the purchase doesn't go through.
    if (timers && timers->FinishWithHardCurrency(_index)) Hide();
}

}  // namespace game
