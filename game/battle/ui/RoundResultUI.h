#pragma once
// The screen after each decided round: "WIN" or "LOSE", both names, the round score counting up
// from the old to the new value, a bar of the leading score towards the wins needed with one
// marker per win, and a small bar per side. After a pause it continues the match or, once the
// match is decided, hands over to the match end screen.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/battle/RoundResultScreen.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace game {

class EndGameResults;

class RoundResultUI : public RoundResultScreen {
  public:
    bool autoContinueAfterDelay = true;
    float autoContinueDelay = 5.0f;
    eng::Ref<EndGameResults> endGameResults;  // looked up in the scene at creation when not set
    float delayBeforeEndGame = 2.0f;
    eng::Ref<eng::Text> result;
    eng::Ref<eng::Text> nickPlayer;
    eng::Ref<eng::Text> nickAI;
    eng::Ref<eng::Text> scorePlayer;
    eng::Ref<eng::Text> scoreEnemy;
    eng::Ref<eng::Slider> slide;
    bool wholeNumbersOff = true;
    eng::Ref<eng::Slider> boatPlayer;
    eng::Ref<eng::Slider> boatEnemy;
    std::string winText = "WIN";
    std::string loseText = "LOSE";
    eng::Color winColor{0, 0, 0, 0};  // all zero: the text keeps its own colour
    eng::Color loseColor{0, 0, 0, 0};
    float holdBeforeTransition = 1.0f;
    float numbersTweenTime = 0.45f;
    float sliderTweenTime = 0.45f;
    eng::Ease sliderEase = eng::Ease::OutCubic;
    std::vector<eng::Ref<eng::GameObject>> stepObjects;  // [0] = the first win's marker …
    eng::SpritePtr stepActivatedSprite;
    std::vector<eng::SpritePtr> stepActivatedSpritesOverride;
    float stepBumpScale = 1.15f;
    float stepBumpTime = 0.18f;
    eng::Ease stepBumpEaseUp = eng::Ease::OutBack;
    eng::Ease stepBumpEaseDown = eng::Ease::InQuad;

    static RoundResultUI* Instance();

    void Show(bool playerWon, int playerBefore, int enemyBefore, int playerAfter, int enemyAfter,
              int victoriesNeeded) override;
    // Stops the counting, the bars and the pending continue.
    void Cancel();

    // Progress of a score towards the wins needed, 0..1 (0 when nothing is needed).
    static float FillFromMax(int maxScore, int victoriesNeeded);
    static float FillFromWins(int wins, int victoriesNeeded);

    // --- read by tests and the autoplay driver ------------------------------------------
    int neededCache() const { return neededCache_; }
    int prevMaxWinsBefore() const { return prevMaxWinsBefore_; }
    const std::vector<bool>& reachedSteps() const { return reached_; }
    // Marker bumps played since the screen was created, per marker index.
    const std::vector<int>& bumpCounts() const { return bumpCounts_; }
    bool IsTransitionRunning() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::TimedRoutine Transition(int playerBefore, int enemyBefore, int playerAfter, int enemyAfter,
                                 int needed);
    eng::TimedRoutine PopSoundLater();
    void StopTweens();
    void BumpSteps(int from, int to);
    eng::SpritePtr StepSprite(int step) const;
    void OpenEndGame(int playerScore, int enemyScore);
    void ContinueMatch();
    eng::TweenHandle CountUp(eng::Ref<eng::Text> text, int from, int to);

    eng::TweenHandle playerNumberTween_;
    eng::TweenHandle enemyNumberTween_;
    eng::TweenHandle slideTween_;
    eng::TweenHandle boatPlayerTween_;
    eng::TweenHandle boatEnemyTween_;
    eng::RoutineHandle transition_{};
    eng::RoutineHandle popSound_{};
    int neededCache_ = 2;
    int prevMaxWinsBefore_ = 0;
    std::vector<bool> reached_;
    std::vector<int> bumpCounts_;
};

}  // namespace game
