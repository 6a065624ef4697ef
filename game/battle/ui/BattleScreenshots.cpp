#include "game/battle/ui/BattleScreenshots.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FloatingText.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/services/Screenshots.h"
#include "game/turns/AimPreview.h"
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
    // An upgrade offer: which ship it raises, from which tier to which.
    Screenshots::Add({BattleShotFiles::kUpgrade,
                      kScene,
                      {},
                      [] {
                          ChoiceUI* choice = eng::World::FindObjectOfType<ChoiceUI>();
                          InGameManager* match = InGameManager::Instance();
                          return choice && match && match->IsWaitingUpgradePick() &&
                                 choice->panel.Get() && choice->panel->activeInHierarchy() &&
                                 !choice->IsSelecting();
                      },
                      0.5});
    // The player's pull with the dotted path to the rest point and the power.
    Screenshots::Add({BattleShotFiles::kAim,
                      kScene,
                      {},
                      [] {
                          TurnManager* turns = TurnManager::Instance();
                          AimPreview* aim = turns ? turns->aimPreview.Get() : nullptr;
                          return turns && turns->IsDragging() && aim && aim->PathShown() &&
                                 aim->VisibleDots() > 8;
                      },
                      0.0});
    // A turn with ships under way, a moment after a launch.
    Screenshots::Add({BattleShotFiles::kTurn,
                      kScene,
                      {},
                      [] {
                          TurnManager* turns = TurnManager::Instance();
                          return turns && turns->IsTurnSystemActive() && turns->IsReplayingAction();
                      },
                      0.45});
    // A ship going down with the line that says what sank it.
    Screenshots::Add({BattleShotFiles::kSinking,
                      kScene,
                      {},
                      [] {
                          for (auto* text : eng::World::FindObjectsOfType<eng::FloatingText>()) {
                              if (text->text().rfind("Sunk", 0) == 0 && text->elapsed() > 0.25f)
                                  return true;
                          }
                          return false;
                      },
                      0.0});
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
