/*
 * Books a finished match in the preferences store and the coin balance and presents the outcome.
 * ShowEndGameResults drives it all in one call and leaves two animations running: the tween
 * sequence from PlayPanelEntrance and the CountCoins routine. Both work on the coin label, one on
 * its scale and the other on its text, so neither disturbs the other. Nothing here remembers that
 * a match was already booked, so a second call would count it again.
 */
#include "game/battle/ui/EndGameResults.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/chests/ChestsManager.h"
#include "game/chests/ui/MatchChestReward.h"
#include "game/services/SoundManager.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/wallet/SaturatingAdd.h"

namespace game {

namespace {

eng::PreferencesStore& Store() {
    return eng::PreferencesStore::Get();
}

// The sum is clamped before it is stored, so a streak stops at the limits: a win at 99 gives 100
// and is stored as 99, a loss at -9 gives -10 and is stored as -9.
void BookHandicap(int change) {
    const int handicap = Store().GetInt(EndGameResults::kHandicapKey, 0) + change;
    Store().SetInt(EndGameResults::kHandicapKey, std::clamp(handicap, EndGameResults::kMinHandicap,
                                                            EndGameResults::kMaxHandicap));
}

}  // namespace

EndGameResults* EndGameResults::Instance() {
    return eng::Singleton<EndGameResults>::Instance();
}

void EndGameResults::Awake() {
    // An instance that fails to claim the singleton leaves before touching the panel.
    if (!eng::Singleton<EndGameResults>::Claim(this)) return;
    if (eng::GameObject* panel = endGamePanel.Get()) panel->SetActive(false);
}

void EndGameResults::OnDestroy() {
    entrance_.Kill();
    eng::Singleton<EndGameResults>::Release(this);
}

bool EndGameResults::IsCountingCoins() const {
    // The handle is empty until a count has started, so it is tested before the scheduler is
    // asked.
    return coinCounter_ && eng::Routines::IsRunning(coinCounter_);
}

bool EndGameResults::IsPanelShown() const {
    eng::GameObject* panel = endGamePanel.Get();
    return panel && panel->activeInHierarchy();
}

void EndGameResults::TapClose() {
    // A button that exists but is inactive or disabled also falls through to closing directly, so
    // the autoplay cannot get stuck on it.
    if (eng::Button* button = closeButton.Get(); button && button->isActiveAndEnabled())
        button->Press();
    else
        CloseResults();
}

// Matches exact scores only; every other result, such as 3 - 0, gets the plain "Victory".
std::string EndGameResults::VictoryMessage(int playerScore, int enemyScore) const {
    if (playerScore == 2 && enemyScore == 0) return dominantVictoryText;
    if (playerScore == 3 && enemyScore == 1) return solidVictoryText;
    if (playerScore == 2 && enemyScore == 1) return closeVictoryText;
    return "Victory";
}

int EndGameResults::TrophyCount(int playerScore, int enemyScore) {
    // One trophy fewer for each enemy win: 3 - 0 gives 3, 3 - 1 gives 2, 3 - 2 gives 1. Other
    // scores give 0.
    if (playerScore == 3 && enemyScore >= 0 && enemyScore <= 2) return 3 - enemyScore;
    return 0;
}

void EndGameResults::ShowEndGameResults(bool playerWon, int playerScore, int enemyScore) {
    // Has to run before the play counter is raised below, because it looks for a stored 0.
    if (eng::GameObject* hint = tuto3.Get())
        hint->SetActive(Store().GetInt(kTotalPlaysKey, -1) == 0);

    // Read once, so the number reported and the number stored agree: with 4 stored, both become 5.
    // The reported margin is signed, so a 1 - 3 defeat sends -2.
    const int plays = Store().GetInt(kTotalPlaysKey, 0);
    game::KorvanPackagesPelluxBridge::OnGameFinished(playerWon,
                                                     static_cast<float>(playerScore - enemyScore),
                                                     std::to_string(SaturatingAdd(plays, 1)), {});
    Store().SetInt(kTotalPlaysKey, SaturatingAdd(plays, 1));

    if (eng::GameObject* panel = endGamePanel.Get()) {
        panel->SetActive(true);
        PlayPanelEntrance();
    }

    const std::string score = fmt::format("{} - {}", playerScore, enemyScore);
    if (eng::Text* text = resultTextDefeated.Get()) text->setText(score);
    if (eng::Text* text = resultTextWin.Get()) text->setText(score);

    auto* sound = SoundManager::Instance();
    using Type = game::ChestsManager::CurrencyTransactionType;
    if (playerWon) {
        if (sound) sound->PlayStartEndGameVictory();
        BookHandicap(+1);
        // Despite the key's name this is a points total: a win adds 3 and a defeat 1, so one win
        // and two defeats add up to 5.
        Store().SetInt(kTotalWinsKey, SaturatingAdd(Store().GetInt(kTotalWinsKey, 0), 3));
        game::ChestsManager::EarnSoft(maxCoinsOnVictory, "Victory", Type::Gameplay);
        // A win also brings the next chest of the cycle into the chest slots, when one is free.
        const MatchChest chest = CollectMatchChest();
        // The chest is collected before the display is looked up, so a scene without one still
        // runs the collection.
        if (MatchChestReward* reward = chestReward.Get()) reward->Show(chest);
        ShowVictory(playerScore, enemyScore);
    } else {
        if (sound) sound->PlayStartEndGameLose();
        BookHandicap(-1);
        Store().SetInt(kTotalWinsKey, SaturatingAdd(Store().GetInt(kTotalWinsKey, 0), 1));
        game::ChestsManager::EarnSoft(maxCoinsOnDefeat, "Victory", Type::Gameplay);
        if (MatchChestReward* reward = chestReward.Get()) reward->Hide();
        ShowDefeat();
    }

    // A count left from an earlier call is stopped first, or two routines would write the same
    // label. Clearing the handle keeps IsCountingCoins false when this component is inactive and
    // no new count starts.
    if (coinCounter_) StopRoutine(coinCounter_);
    coinCounter_ = {};
    if (isActiveAndEnabled()) coinCounter_ = StartRoutine(CountCoins(playerWon));
}

void EndGameResults::ShowVictory(int playerScore, int enemyScore) {
    if (eng::GameObject* info = winInfo.Get()) info->SetActive(true);
    if (eng::GameObject* info = defeatedInfo.Get()) info->SetActive(false);
    const std::string message = VictoryMessage(playerScore, enemyScore);
    if (eng::Text* text = winRewardText.Get()) text->setText(message);
    eng::Log::Info("[EndGameResults] Player victory: {} - {} trophies", message,
                   TrophyCount(playerScore, enemyScore));
}

void EndGameResults::ShowDefeat() {
    if (eng::GameObject* info = defeatedInfo.Get()) info->SetActive(true);
    if (eng::GameObject* info = winInfo.Get()) info->SetActive(false);
    for (auto& trophy : trophyObjects) {
        if (eng::GameObject* object = trophy.Get()) object->SetActive(false);
    }
    eng::Log::Info("[EndGameResults] Player defeated");
}

void EndGameResults::PlayPanelEntrance() {
    eng::GameObject* panel = endGamePanel.Get();
    if (!panel) return;
    auto* group = panel->GetComponent<eng::CanvasGroup>();
    if (!group) group = panel->AddComponent<eng::CanvasGroup>();
    eng::Transform& box = panel->transform();
    // Running tweens go before the start values are set; an old one could otherwise overwrite the
    // zero scale or alpha on its next step.
    entrance_.Kill();
    eng::Tweens::Kill(&box);
    eng::Tweens::Kill(group);
    box.setLocalScale({0, 0, 0});
    group->setAlpha(0);
    // The coin counter pops in after the panel has landed.
    eng::Ref<eng::Text> coins = coinsText;
    if (eng::Text* text = coins.Get()) text->transform().setLocalScale({0, 0, 0});

    const float d = panelAnimationDuration;
    const float stagger = elementsStaggerDelay;
    entrance_ = eng::Tweens::NewSequence();
    // The scale takes 70% of the duration to reach the bounce size and 30% to settle: at 0.6 s,
    // that is 0.42 s up to 1.05 and 0.18 s back to 1.
    entrance_.Append(eng::DoScale(box, panelBounceScale, d * 0.7f).SetEase(panelEaseType))
        .Append(eng::DoScale(box, 1.0f, d * 0.3f).SetEase(eng::Ease::OutQuart))
        .Join(eng::DoFade(*group, 1, d * 0.5f).SetEase(eng::Ease::OutQuart))
        .AppendCallback([coins, stagger] {
            // Looked up again because the label may have been destroyed since the sequence was
            // built.
            eng::Text* text = coins.Get();
            if (!text) return;
            const int index = 0;  // the only inner element
            eng::Tweens::FromTo(
                [t = eng::Ref<eng::Text>(text)](float s) {
                    if (eng::Text* label = t.Get()) label->transform().setLocalScale({s, s, s});
                },
                0.0f, 1.0f, 0.4f)
                .SetEase(eng::Ease::OutBack)
                .SetDelay(stagger * static_cast<float>(index))
                .SetTarget(&text->transform())
                .SetLink(&text->gameObject());
        })
        .SetLink(panel);
}

eng::TimedRoutine EndGameResults::CountCoins(bool playerWon) {
    eng::Text* text = coinsText.Get();
    if (!text) co_return;
    // Uses the same two fields that were paid out in ShowEndGameResults. The payout comes before
    // the count starts, so leaving early does not skip it.
    const int target = playerWon ? maxCoinsOnVictory : maxCoinsOnDefeat;
    const float duration = coinAnimationDuration;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += eng::Time::deltaTime();
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Fetched anew each frame, since the label can vanish while the routine is suspended. The
        // value is rounded: 0.5 s into a 2 s count, t is 0.25 and a target of 100 shows 25.
        if (eng::Text* label = coinsText.Get())
            label->setText(std::to_string(static_cast<int>(std::nearbyint(t * target))));
        co_await eng::NextFrame();
    }
    // Sets the exact total, also when the duration is zero or negative and the loop never runs.
    if (eng::Text* label = coinsText.Get()) label->setText(std::to_string(target));
}

void EndGameResults::CloseResults() {
    eng::Log::Info("[EndGameResults] Results closed, returning to menu");
    // Until the game has its menu, closing the results starts the next battle.
    const char* next = eng::SceneManager::Has(kMenuScene) ? kMenuScene : kBattleScene;
    // A failed load is only logged; nothing here hides the panel, so the results stay up.
    if (!eng::SceneManager::LoadScene(next))
        eng::Log::Error("[EndGameResults] Cannot load scene '{}'", next);
}

}  // namespace game
