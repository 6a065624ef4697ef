#include "game/battle/ui/BattleScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/OfferCardArt.h"
#include "game/battle/ui/ShipHealthBar.h"
#include "game/battle/ui/SinkCaptions.h"
#include "game/content/Content.h"
#include "game/progression/EnemyNickManager.h"
#include "game/turns/TurnManager.h"

namespace game {

namespace {

// Until the menu and the opponent search exist, the battle does what they would do before a
// match: give a new player a name, and draw the opponent (the tutorial opponent before the first
// finished match, a random rival after).
void StandInMenuFlow() {
    auto& store = eng::PreferencesStore::Get();
    if (!eng::SceneManager::Has("ExampleMenuScene") && !store.HasKey("PlayerName"))
        store.SetString("PlayerName", "Player" + std::to_string(eng::Random::Range(1000, 10000)));
    if (eng::SceneManager::Has("SearchingForOponent")) return;
    game::EnemyNickManager* nicks = game::EnemyNickManager::Instance();
    if (store.GetInt("totalPlays", 0) == 0)
        nicks->ForceTutoEnemyNick();
    else
        nicks->RefreshActiveEnemyNick();
}

eng::RectTransform* MakeCanvas(const char* name, int sortingOrder) {
    eng::RectTransform* rect = eng::RectTransform::Create(name);
    auto* canvas = rect->gameObject().AddComponent<eng::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    canvas->setReferenceResolution({1080, 1920});
    return rect;
}

}  // namespace

BattleScreenParts BuildBattleScreens(InGameManager& manager, TurnManager* turns) {
    using namespace battle_screens;
    BattleScreenParts parts;
    StandInMenuFlow();
    InstallShipHealthBars();
    RegisterOfferCards(game::Content::Current().Ships);

    FrameCamera();
    BuildBackdrop();
    // The HUD under the screens: a draft or a result always covers the bars.
    BuildHud(*MakeCanvas("BattleHUD", 10), manager, turns, parts);
    eng::RectTransform* screens = MakeCanvas("BattleScreens", 20);
    BuildResultScreens(*screens, manager, parts);
    BuildDraftScreen(*screens, manager, parts);
    if (turns) BuildShipMarkers(*turns);
    eng::GameObject::Create("SinkCaptions")->AddComponent<SinkCaptions>();

    return parts;
}

}  // namespace game
