#pragma once
// The screen that closes a match. It books what the match changes — the play counter, the
// opponent handicap, the ranking score and the coin reward —, reports the match to analytics,
// shows a victory or defeat panel with the final score and a victory message, counts the coins up
// and, when closed, leaves the battle.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class MatchChestReward;

class EndGameResults : public eng::Component {
  public:
    static constexpr const char* kTotalPlaysKey = "totalPlays";
    static constexpr const char* kHandicapKey = "Handicap";
    static constexpr const char* kTotalWinsKey = "totalWins";
    static constexpr int kMinHandicap = -9;
    static constexpr int kMaxHandicap = 99;
    static constexpr const char* kMenuScene = "ExampleMenuScene";
    static constexpr const char* kBattleScene = "SampleScene";

    eng::Ref<eng::GameObject> endGamePanel;  // hidden at creation
    eng::Ref<eng::GameObject> winInfo;
    eng::Ref<eng::Text> winRewardText;
    std::array<eng::Ref<eng::GameObject>, 3> trophyObjects;
    eng::Ref<eng::GameObject> defeatedInfo;
    eng::Ref<eng::Text> resultTextWin;
    eng::Ref<eng::Text> resultTextDefeated;
    eng::Ref<eng::Text> coinsText;
    int maxCoinsOnDefeat = 50;
    int maxCoinsOnVictory = 100;
    float coinAnimationDuration = 2.0f;
    std::string dominantVictoryText = "Dominant Victory";
    std::string solidVictoryText = "Solid Victory";
    std::string closeVictoryText = "Close Victory";
    float trophyAnimationDelay = 0.3f;  // kept for the designers; nothing animates trophies
    float trophyScalePunch = 1.2f;
    float trophyAnimationDuration = 0.5f;
    float panelAnimationDuration = 0.6f;
    float panelBounceScale = 1.05f;
    eng::Ease panelEaseType = eng::Ease::OutBack;
    float elementsStaggerDelay = 0.1f;
    eng::Ref<eng::GameObject> tuto3;         // hint on the results of the player's first match
    eng::Ref<eng::Button> closeButton;       // the panel's close button, which the autoplay taps
    eng::Ref<MatchChestReward> chestReward;  // the chest a win brings (optional)

    static EndGameResults* Instance();

    // Books the match and shows the panel. Called once per finished match with the final wins.
    void ShowEndGameResults(bool playerWon, int playerScore, int enemyScore);
    // The panel's close button: leaves the battle for the menu (or, while the game has no menu,
    // for the next battle).
    void CloseResults();

    // The message for a won match's score, and the trophies a win is logged with.
    std::string VictoryMessage(int playerScore, int enemyScore) const;
    static int TrophyCount(int playerScore, int enemyScore);

    bool IsCountingCoins() const;
    bool IsPanelShown() const;
    // Taps the close button the way a finger does (the autoplay bot); without a button, closes.
    void TapClose();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowVictory(int playerScore, int enemyScore);
    void ShowDefeat();
    void PlayPanelEntrance();
    eng::TimedRoutine CountCoins(bool playerWon);

    eng::SequenceHandle entrance_;
    eng::RoutineHandle coinCounter_{};
};

}  // namespace game
