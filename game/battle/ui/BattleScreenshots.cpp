#include "game/battle/ui/BattleScreenshots.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FloatingText.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/battle/ui/ShipHealthBar.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ShipDefinition.h"
#include "game/services/Screenshots.h"
#include "game/turns/AimPreview.h"
#include "game/turns/TurnManager.h"

namespace game {

namespace {

std::vector<const ShipDefinition*> ShipCards() {
    std::vector<const ShipDefinition*> ships;
    if (DeckManager* deck = DeckManager::Instance()) {
        for (const auto& card : deck->GetAllInstances()) {
            if (auto* ship = dynamic_cast<const ShipDefinition*>(card.Config.get()))
                ships.push_back(ship);
        }
    }
    return ships;
}

// The longest name a ship card shows at `tier`, or at any tier (0), and whose it is.
struct LongName {
    const ShipDefinition* ship = nullptr;
    std::string name;
};
LongName Longest(int tier) {
    LongName best;
    for (const ShipDefinition* ship : ShipCards()) {
        for (int t = tier > 0 ? tier : 1; t <= (tier > 0 ? tier : 3); ++t) {
            const std::string& name = ship->GetDisplayNameForTier(t);
            if (name.size() > best.name.size()) best = {ship, name};
        }
    }
    return best;
}

bool DraftShows(const std::string& name, bool upgrade) {
    ChoiceUI* choice = eng::World::FindObjectOfType<ChoiceUI>();
    InGameManager* match = InGameManager::Instance();
    if (name.empty() || !choice || !match || !choice->panel.Get() ||
        !choice->panel->activeInHierarchy() || choice->IsSelecting() ||
        match->IsWaitingUpgradePick() != upgrade)
        return false;
    for (const auto& label : choice->labels) {
        if (label && label->text() == name) return true;
    }
    return false;
}

// The next ship drafts offer the ship with the longest name at any tier (shown on its upgrade
// card once it has grown) and those with the longest names on a new ship's card.
void OfferLongestNames() {
    InGameManager* match = InGameManager::Instance();
    if (!match) return;
    std::vector<const ShipDefinition*> ships = ShipCards();
    std::stable_sort(ships.begin(), ships.end(), [](const auto* a, const auto* b) {
        return a->displayName.size() > b->displayName.size();
    });
    InGameManager::Definitions pool;
    if (const ShipDefinition* longest = Longest(0).ship) pool.push_back(longest);
    for (const ShipDefinition* ship : ships) {
        if (pool.size() < 3 && std::find(pool.begin(), pool.end(), ship) == pool.end())
            pool.push_back(ship);
    }
    if (!pool.empty()) match->shipPool = pool;
}

}  // namespace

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
    // Long names on their plates: the longest a new ship's card shows, then the longest of all,
    // which only an upgrade to the top tier shows.
    Screenshots::Add({BattleShotFiles::kLongNames, kScene, OfferLongestNames,
                      [] { return DraftShows(Longest(1).name, false); }, 0.5});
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
    Screenshots::Add({BattleShotFiles::kLongUpgrade,
                      kScene,
                      {},
                      [] { return DraftShows(Longest(0).name, true); },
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
    // Ships close together, their health bars moved apart.
    Screenshots::Add({BattleShotFiles::kBunched,
                      kScene,
                      {},
                      [] {
                          TurnManager* turns = TurnManager::Instance();
                          return turns && turns->IsTurnSystemActive() &&
                                 ShipHealthBar::NudgedCount() >= 2;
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
