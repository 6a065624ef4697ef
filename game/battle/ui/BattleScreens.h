#pragma once
// Puts the battle's screens and their look into the battle scene: the sea with its foam edges,
// the framing of the field, the top bar with both names, the score and the turn clock, the
// balance bar, the turn banner and the first-match hints, the draft overlay, the round result and
// match end screens — and connects them to the match and the turn system.
namespace game {

class InGameManager;
class TurnManager;
class ChoiceUI;
class RoundResultUI;
class EndGameResults;
class Marcador;
class VictorySliderController;

struct BattleScreenParts {
    ChoiceUI* choice = nullptr;
    RoundResultUI* roundResult = nullptr;
    EndGameResults* endGame = nullptr;
    Marcador* scoreboard = nullptr;
    VictorySliderController* balance = nullptr;
};

// Call from the battle scene's builder once the match manager and the turn system exist (the
// turn system may be missing).
BattleScreenParts BuildBattleScreens(InGameManager& manager, TurnManager* turns);

}  // namespace game
