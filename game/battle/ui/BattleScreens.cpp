/*
 * Assembles the battle's look in one call: the sea and camera on the world side, then two
 * full-screen canvases, a lower one for the HUD and an upper one shared by the result and draft
 * screens. One parts struct is handed from builder to builder, each adding what it makes, and goes
 * back to the caller. The turn system is optional, and what depends on it is left out when it is
 * null.
 */
#include "game/battle/ui/BattleScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/OfferCardArt.h"
#include "game/battle/ui/ShipHealthBar.h"
#include "game/battle/ui/SinkCaptions.h"
#include "game/content/Content.h"
#include "game/turns/TurnManager.h"

namespace game {

namespace {

eng::RectTransform* MakeCanvas(const char* name, int sortingOrder) {
    eng::RectTransform* rect = eng::RectTransform::Create(name);
    auto* canvas = rect->gameObject().AddComponent<eng::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    canvas->setReferenceResolution({1080, 1920});
    return rect;
}

}  // namespace

// With null `turns` the top bar and balance bar are still built, but not the clock, turn banner,
// hints or ship markers.
BattleScreenParts BuildBattleScreens(InGameManager& manager, TurnManager* turns) {
    using namespace battle_screens;
    BattleScreenParts parts;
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
