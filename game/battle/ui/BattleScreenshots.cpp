#include "game/battle/ui/BattleScreenshots.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/services/Screenshots.h"
#include "game/turns/TurnManager.h"

namespace game {

void RegisterBattleShots() {
    constexpr const char* kScene = "SampleScene";
    // The draft once its cards have grown in.
    Screenshots::Add({BattleShotFiles::kDraft,
                      kScene,
                      {},
                      [] {
                          ChoiceUI* choice = eng::World::FindObjectOfType<ChoiceUI>();
                          return choice && choice->panel.Get() &&
                                 choice->panel->activeInHierarchy() && !choice->IsSelecting();
                      },
                      0.5});
    // A turn with ships under way, a moment after a launch.
    Screenshots::Add({BattleShotFiles::kTurn,
                      kScene,
                      {},
                      [] {
                          TurnManager* turns = TurnManager::Instance();
                          return turns && turns->IsTurnSystemActive() && turns->IsReplayingAction();
                      },
                      0.45});
    // The round result once the score has counted up and the marker has bumped.
    Screenshots::Add({BattleShotFiles::kRoundResult,
                      kScene,
                      {},
                      [] {
                          RoundResultUI* result = RoundResultUI::Instance();
                          return result && result->gameObject().activeInHierarchy();
                      },
                      2.0});
    // The match end once its coins have counted up.
    Screenshots::Add({BattleShotFiles::kMatchEnd,
                      kScene,
                      {},
                      [] {
                          EndGameResults* end = EndGameResults::Instance();
                          return end && end->endGamePanel.Get() &&
                                 end->endGamePanel->activeInHierarchy();
                      },
                      2.4});
}

}  // namespace game
