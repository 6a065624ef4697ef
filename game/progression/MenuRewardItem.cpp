/*
 * Drives one claimable win milestone on the menu: works out its state from the stored claim and
 * the win total held by UIManager, dresses the item to match, and runs the claim.
 * UpdateRewardState picks the state and ApplyLook turns it into colours, particles, pulse and
 * button. A tap goes through OnRewardClicked, which stores the claim and grants the reward at
 * once, then leaves sound, effect and tab change to the HandleRewardSequence routine. While
 * claiming_ is set the stored state already says used but the look has yet to follow, so state
 * updates are held back.
 */
#include "game/progression/MenuRewardItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestsManager.h"
#include "game/progression/UIManager.h"
#include "game/services/SoundManager.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

// The rest scale is read before UpdateRewardState, because that call may start the pulse, which
// scales relative to it.
void MenuRewardItem::Start() {
    if (eng::UIImage* pulse = pulseImage.Get())
        pulseInitialScale_ = pulse->transform().localScale();
    if (eng::Button* button = rewardButton.Get()) {
        click_ = button->onClick.Add([this] { OnRewardClicked(); });
        // Remembers which button holds the handler, so OnDestroy unsubscribes from that one even
        // if rewardButton has since been pointed elsewhere.
        subscribedButton_ = button;
    }
    UpdateRewardState();
}

void MenuRewardItem::OnDestroy() {
    pulse_.Kill();
    if (eng::Button* button = subscribedButton_.Get()) button->onClick.Remove(click_);
}

bool MenuRewardItem::IsUsed() const {
    // A missing key reads as 0, so a milestone counts as unclaimed until a 1 is stored for its id.
    return eng::PreferencesStore::Get().GetInt(StoreKey(rewardId), 0) == 1;
}

void MenuRewardItem::UpdateRewardState() {
    UIManager* manager = UIManager::Instance();
    // During a claim IsUsed() is already true; without the claiming_ test an update would hide the
    // item in the middle of its effect.
    if (!manager || claiming_) return;
    RewardState state = RewardState::Disabled;
    if (IsUsed()) {
        // The threshold is inclusive: with requiredWins at 10, 9 wins stay Disabled and 10 become
        // Active. A stored claim is tested first and outranks the score.
        state = RewardState::Used;
    } else if (manager->GetTotalWins() >= requiredWins) {
        state = RewardState::Active;
    }
    if (state == currentState_) return;
    currentState_ = state;
    ApplyLook(state);
}

// Skips the win check and changes no stored value, so an item whose claim is already stored still
// refuses the tap in OnRewardClicked.
void MenuRewardItem::ForceActivate() {
    currentState_ = RewardState::Active;
    ApplyLook(RewardState::Active);
}

void MenuRewardItem::ResetItem() {
    eng::PreferencesStore::Get().DeleteKey(StoreKey(rewardId));
    UpdateRewardState();
}

void MenuRewardItem::ApplyLook(RewardState state) {
    eng::Button* button = rewardButton.Get();
    eng::UIImage* background = backgroundImage.Get();
    eng::GameObject* particles = particleContainer.Get();
    switch (state) {
        case RewardState::Disabled:
            StopPulse();
            if (particles) particles->SetActive(false);
            if (background) background->setColor(disabledColor);
            if (button) button->setInteractable(false);
            eng::Log::Info(fmt::format("[MenuRewardItem] {} -> DISABLED (needs {} wins)", rewardId,
                                       requiredWins));
            break;
        case RewardState::Active:
            if (particles) particles->SetActive(true);
            if (eng::ParticleSystem* system = rewardParticles.Get()) system->Play();
            if (background) background->setColor(activeColor);
            if (button) button->setInteractable(true);
            StartPulse();
            eng::Log::Info("[MenuRewardItem] " + rewardId + " -> ACTIVE (ready to claim!)");
            break;
        case RewardState::Used:
            StopPulse();
            if (particles) particles->SetActive(false);
            if (background) background->setColor(usedColor);
            if (button) button->setInteractable(false);
            gameObject().SetActive(false);
            eng::Log::Info("[MenuRewardItem] " + rewardId + " -> USED (hidden)");
            break;
    }
}

// Grows to pulseScale times the rest scale and back, each in half the duration: with 1.2 and 1
// second, 0.5 s up and 0.5 s down. Each round ends at the rest scale, so the restart shows no
// jump. Any running pulse is killed first, so two never fight over the same transform.
void MenuRewardItem::StartPulse() {
    eng::UIImage* pulse = pulseImage.Get();
    if (!pulse) return;
    pulse_.Kill();
    eng::Transform& t = pulse->transform();
    const float half = pulseDuration / 2;
    pulse_ = eng::Tweens::NewSequence();
    pulse_.Append(eng::DoScale(t, pulseInitialScale_ * pulseScale, half).SetEase(pulseEase))
        .Append(eng::DoScale(t, pulseInitialScale_, half).SetEase(pulseEase))
        .SetLoops(-1, eng::LoopType::Restart)
        .SetLink(&gameObject());
}

void MenuRewardItem::StopPulse() {
    pulse_.Kill();
    pulse_.Reset();
    // A killed pulse can leave the image at an in-between size, so the rest scale is put back.
    if (eng::UIImage* pulse = pulseImage.Get())
        pulse->transform().setLocalScale(pulseInitialScale_);
}

void MenuRewardItem::OnRewardClicked() {
    if (currentState_ != RewardState::Active || claiming_ || IsUsed()) return;
    // UnlockCard merely logs when there is no deck, so this has to be tested before the claim is
    // stored.
    if (!rewardCardId.empty() && !DeckManager::Instance()) {
        // Claiming now would record the milestone without its card.
        eng::Log::Error("[MenuRewardItem] " + rewardId +
                        " not claimed: no DeckManager for its card");
        return;
    }
    claiming_ = true;  // a second tap during the sequence must not claim again
    if (eng::Button* button = rewardButton.Get()) button->setInteractable(false);
    // The claim and what it grants are written in this frame and committed together: a run that
    // ends after the tap keeps both, one that ends before the commit keeps neither.
    auto& store = eng::PreferencesStore::Get();
    store.SetInt(StoreKey(rewardId), 1);
    ApplyReward();
    store.Flush();
    eng::Log::Info("[MenuRewardItem] " + rewardId + " claimed!");
    StartRoutine(HandleRewardSequence());
}

// Card and coins are independent: an item may grant both, one or neither. An empty card id or a
// coin amount of 0 or less skips that part.
void MenuRewardItem::ApplyReward() {
    if (!rewardCardId.empty()) {
        UIManager::UnlockCard(rewardCardId);
        eng::Log::Info("[MenuRewardItem] Unlocked card: " + rewardCardId);
    }
    if (rewardCoins > 0) {
        ChestsManager::EarnSoft(rewardCoins, "Victory",
                                ChestsManager::CurrencyTransactionType::Gameplay);
        eng::Log::Info(fmt::format("[MenuRewardItem] Gave {} coins", rewardCoins));
    }
}

eng::TimedRoutine MenuRewardItem::HandleRewardSequence() {
    co_await eng::NextFrame();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGetReward();
    co_await RewardClaimedEffect();
    co_await eng::WaitForSeconds(0.2f);
    // The deck tab shows the new card.
    if (NavBarManager* nav = NavBarManager::Instance()) nav->OpenMenu(ScrollMenuType::Deck);
    // Released in the same step that moves the state to Used, so no update can slip in between.
    claiming_ = false;
    currentState_ = RewardState::Used;
    ApplyLook(RewardState::Used);
}

eng::TimedRoutine MenuRewardItem::RewardClaimedEffect() {
    if (eng::ParticleSystem* system = rewardParticles.Get()) system->emission.bursts = {{0, 20}};
    if (eng::Button* button = rewardButton.Get()) {
        eng::Transform& t = button->transform();
        // The button may be destroyed while it grows, so the callback holds a Ref and looks it up
        // again before shrinking it. Growing and shrinking take 0.2 s together, well inside the
        // 0.5 s wait below.
        eng::Ref<eng::Button> ref(button);
        eng::DoScale(t, 1.2f, 0.1f).OnComplete([ref] {
            if (eng::Button* live = ref.Get()) eng::DoScale(live->transform(), 1.0f, 0.1f);
        });
    }
    co_await eng::WaitForSeconds(0.5f);
}

}  // namespace game
