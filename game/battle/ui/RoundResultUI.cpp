#include "game/battle/ui/RoundResultUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/progression/EnemyNickManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

bool NearlyZero(const eng::Color& c) {
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

eng::UIImage* PictureOf(eng::GameObject& marker) {
    if (auto* own = marker.GetComponent<eng::UIImage>()) return own;
    return marker.GetComponentInChildren<eng::UIImage>(true);
}

}  // namespace

RoundResultUI* RoundResultUI::Instance() {
    return eng::Singleton<RoundResultUI>::Instance();
}

void RoundResultUI::Awake() {
    if (!eng::Singleton<RoundResultUI>::Claim(this)) return;
    if (!endGameResults.Alive())
        endGameResults = eng::World::FindObjectOfType<EndGameResults>(true);
}

void RoundResultUI::OnDestroy() {
    StopTweens();
    eng::Singleton<RoundResultUI>::Release(this);
}

float RoundResultUI::FillFromMax(int maxScore, int victoriesNeeded) {
    if (victoriesNeeded <= 0) return 0;
    return std::clamp(static_cast<float>(maxScore) / static_cast<float>(victoriesNeeded), 0.0f,
                      1.0f);
}

float RoundResultUI::FillFromWins(int wins, int victoriesNeeded) {
    if (victoriesNeeded <= 0) return 0;
    return std::clamp(static_cast<float>(std::max(0, wins)) / static_cast<float>(victoriesNeeded),
                      0.0f, 1.0f);
}

bool RoundResultUI::IsTransitionRunning() const {
    return transition_ && eng::Routines::IsRunning(transition_);
}

void RoundResultUI::StopTweens() {
    playerNumberTween_.Kill();
    enemyNumberTween_.Kill();
    slideTween_.Kill();
    boatPlayerTween_.Kill();
    boatEnemyTween_.Kill();
}

void RoundResultUI::Cancel() {
    StopTweens();
    if (transition_) StopRoutine(transition_);
    if (popSound_) StopRoutine(popSound_);
    transition_ = popSound_ = {};
}

eng::SpritePtr RoundResultUI::StepSprite(int step) const {
    const int index = step - 1;
    if (index >= 0 && index < static_cast<int>(stepActivatedSpritesOverride.size()) &&
        stepActivatedSpritesOverride[static_cast<size_t>(index)])
        return stepActivatedSpritesOverride[static_cast<size_t>(index)];
    return stepActivatedSprite;
}

void RoundResultUI::Show(bool playerWon, int playerBefore, int enemyBefore, int playerAfter,
                         int enemyAfter, int victoriesNeeded) {
    gameObject().SetActive(true);
    if (auto* sound = SoundManager::Instance()) {
        if (playerWon)
            sound->PlayStartEndRoundVictory();
        else
            sound->PlayStartEndRoundLose();
    }
    Cancel();

    neededCache_ = std::max(1, victoriesNeeded);
    prevMaxWinsBefore_ = std::max(playerBefore, enemyBefore);

    if (eng::Slider* bar = slide.Get()) {
        bar->setRange(0, 1);
        if (wholeNumbersOff) bar->setWholeNumbers(false);
    }
    for (auto* bar : {boatPlayer.Get(), boatEnemy.Get()}) {
        if (!bar) continue;
        bar->setRange(0, 1);
        bar->setWholeNumbers(false);
    }

    if (eng::Text* word = result.Get()) {
        word->setText(playerWon ? winText : loseText);
        const eng::Color colour = playerWon ? winColor : loseColor;
        if (!NearlyZero(colour)) word->setColor(colour);
    }
    if (eng::Text* text = scorePlayer.Get())
        text->setText(std::to_string(std::max(0, playerBefore)));
    if (eng::Text* text = scoreEnemy.Get()) text->setText(std::to_string(std::max(0, enemyBefore)));
    if (eng::Text* text = nickPlayer.Get())
        text->setText(eng::PreferencesStore::Get().GetString("PlayerName", ""));
    if (eng::Text* text = nickAI.Get())
        text->setText(game::EnemyNickManager::Instance()->GetActiveEnemyNick());

    if (eng::Slider* bar = slide.Get())
        bar->SetValueWithoutNotify(std::clamp(
            static_cast<float>(prevMaxWinsBefore_) / static_cast<float>(neededCache_), 0.0f, 1.0f));
    if (eng::Slider* bar = boatPlayer.Get())
        bar->SetValueWithoutNotify(FillFromWins(playerBefore, neededCache_));
    if (eng::Slider* bar = boatEnemy.Get())
        bar->SetValueWithoutNotify(FillFromWins(enemyBefore, neededCache_));

    // Markers already reached before this round light up at once and never bump again.
    reached_.assign(stepObjects.size(), false);
    if (bumpCounts_.size() < stepObjects.size()) bumpCounts_.resize(stepObjects.size(), 0);
    for (size_t i = 0; i < stepObjects.size(); ++i) {
        const bool reached = static_cast<int>(i) < prevMaxWinsBefore_;
        reached_[i] = reached;
        eng::GameObject* marker = stepObjects[i].Get();
        if (!marker) continue;
        if (reached) {
            eng::SpritePtr picture = StepSprite(static_cast<int>(i) + 1);
            if (eng::UIImage* image = PictureOf(*marker); image && picture)
                image->setSprite(picture);
        }
        eng::Tweens::Kill(&marker->transform());
        marker->transform().setLocalScale({1, 1, 1});
    }

    transition_ =
        StartRoutine(Transition(playerBefore, enemyBefore, playerAfter, enemyAfter, neededCache_));
}

eng::TweenHandle RoundResultUI::CountUp(eng::Ref<eng::Text> text, int from, int to) {
    auto value = std::make_shared<float>(static_cast<float>(from));
    return eng::Tweens::To([value] { return *value; },
                           [value, text](float v) {
                               *value = v;
                               if (eng::Text* label = text.Get())
                                   label->setText(std::to_string(static_cast<int>(std::lround(v))));
                           },
                           static_cast<float>(to), numbersTweenTime)
        .SetEase(eng::Ease::Linear)
        .SetLink(&gameObject());
}

eng::TimedRoutine RoundResultUI::Transition(int playerBefore, int enemyBefore, int playerAfter,
                                            int enemyAfter, int needed) {
    co_await eng::WaitForSeconds(holdBeforeTransition);
    popSound_ = StartRoutine(PopSoundLater());

    if (scorePlayer.Get())
        playerNumberTween_ =
            CountUp(scorePlayer, std::max(0, playerBefore), std::max(0, playerAfter));
    if (scoreEnemy.Get())
        enemyNumberTween_ = CountUp(scoreEnemy, std::max(0, enemyBefore), std::max(0, enemyAfter));

    if (eng::Slider* bar = slide.Get()) {
        const int newMax = std::max(playerAfter, enemyAfter);
        slideTween_ = eng::DoValue(*bar, FillFromMax(newMax, needed), sliderTweenTime)
                          .SetEase(sliderEase)
                          .SetLink(&gameObject())
                          .OnComplete([this, newMax] {
                              BumpSteps(prevMaxWinsBefore_ + 1, newMax);
                              prevMaxWinsBefore_ = newMax;
                          });
    }
    if (eng::Slider* bar = boatPlayer.Get()) {
        boatPlayerTween_ = eng::DoValue(*bar, FillFromWins(playerAfter, needed), sliderTweenTime)
                               .SetEase(sliderEase)
                               .SetLink(&gameObject());
    }
    if (eng::Slider* bar = boatEnemy.Get()) {
        boatEnemyTween_ = eng::DoValue(*bar, FillFromWins(enemyAfter, needed), sliderTweenTime)
                              .SetEase(sliderEase)
                              .SetLink(&gameObject());
    }

    if (playerAfter >= needed || enemyAfter >= needed) {
        co_await eng::WaitForSeconds(delayBeforeEndGame);
        OpenEndGame(playerAfter, enemyAfter);
    } else if (autoContinueAfterDelay) {
        co_await eng::WaitForSeconds(autoContinueDelay);
        ContinueMatch();
    }
}

eng::TimedRoutine RoundResultUI::PopSoundLater() {
    co_await eng::WaitForSeconds(2.0f);
    if (auto* sound = SoundManager::Instance()) sound->PlayPopMarcador();
}

void RoundResultUI::BumpSteps(int from, int to) {
    for (int step = from; step <= to; ++step) {
        const int index = step - 1;
        if (index < 0 || index >= static_cast<int>(stepObjects.size())) continue;
        if (reached_[static_cast<size_t>(index)]) continue;
        eng::GameObject* marker = stepObjects[static_cast<size_t>(index)].Get();
        if (!marker) continue;
        eng::UIImage* image = PictureOf(*marker);
        if (eng::SpritePtr picture = StepSprite(step); image && picture) image->setSprite(picture);
        // The picture's own rectangle bumps; a marker without one bumps itself.
        eng::Transform& target = image ? image->transform() : marker->transform();
        eng::Tweens::Kill(&target);
        eng::Tweens::NewSequence()
            .Append(eng::DoScale(target, stepBumpScale, stepBumpTime).SetEase(stepBumpEaseUp))
            .Append(eng::DoScale(target, 1.0f, stepBumpTime * 0.9f).SetEase(stepBumpEaseDown))
            .SetLink(marker);
        reached_[static_cast<size_t>(index)] = true;
        ++bumpCounts_[static_cast<size_t>(index)];
    }
}

void RoundResultUI::OpenEndGame(int playerScore, int enemyScore) {
    EndGameResults* end = endGameResults.Get();
    if (!end) {
        eng::Log::Error(
            "[RoundResultUI] EndGameResults reference is null! Cannot show final results.");
        ContinueMatch();
        return;
    }
    gameObject().SetActive(false);
    end->gameObject().SetActive(true);
    const bool playerWon = playerScore > enemyScore;
    end->ShowEndGameResults(playerWon, playerScore, enemyScore);
    eng::Log::Info("[RoundResultUI] Game finished! Player: {}, Enemy: {}, Winner: {}", playerScore,
                   enemyScore, playerWon ? "Player" : "Enemy");
}

void RoundResultUI::ContinueMatch() {
    gameObject().SetActive(false);
    if (InGameManager* match = InGameManager::Instance()) {
        match->ContinueAfterRound();
    } else {
        eng::Log::Warning(
            "[RoundResultUI] No se encontró InGameManager.Instance para continuar la ronda");
    }
}

}  // namespace game
