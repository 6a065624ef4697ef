#include "game/scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/ui/DeckTab.h"
#include "game/content/Content.h"
#include "game/narrative/FirstTimeDialogs.h"
#include "game/narrative/NarrativeManager.h"
#include "game/narrative/NarrativeScreen.h"
#include "game/progression/ui/LeaderboardTab.h"
#include "game/services/Screenshots.h"
#include "game/services/UIPanel.h"
#include "game/services/UISpawner.h"
#include "game/services/ui/UiBuild.h"
#include "game/shell/GameSettingsView.h"
#include "game/shell/ManagersInitializer.h"
#include "game/shell/MenuAutoplayBot.h"
#include "game/shell/MenuBackButton.h"
#include "game/shell/MenuPanels.h"
#include "game/shell/MenuTabs.h"
#include "game/shop/StoreSheet.h"
#include "game/shop/ui/ShopTab.h"

namespace game {

namespace {

eng::GameObject& Page(eng::GameObject* const pages[], ScrollMenuType type) {
    return *pages[static_cast<int>(type)];
}

// Every tab's page. A subsystem whose tab screen exists replaces its placeholder line with the
// call of its builder, `Build<Name>Tab(world, page)`.
void BuildTabs(eng::World& world, eng::GameObject* const pages[]) {
    BuildShopTab(world, Page(pages, ScrollMenuType::Shop));
    BuildDeckTab(world, Page(pages, ScrollMenuType::Deck));
    BuildMainMenuTab(world, Page(pages, ScrollMenuType::MainMenu));
    BuildLeaderboardTab(world, Page(pages, ScrollMenuType::Leaderboard));
    BuildPlaceholderTab(world, Page(pages, ScrollMenuType::ComingSoon), ScrollMenuType::ComingSoon,
                        "COMING SOON", "New ways to play are on their way.");
    BuildSettingsTab(world, Page(pages, ScrollMenuType::Settings));
}

void BuildBackdrop() {
    eng::RectTransform* root = eng::RectTransform::Create("MenuBackdrop");
    auto* canvas = root->gameObject().AddComponent<eng::Canvas>();
    canvas->setReferenceResolution({1080, 1920});
    canvas->setSortingOrder(0);
    eng::RectTransform* sea = ui::Fill(*root, "Sea");
    ui::Picture(*sea, "ui/panel/sea");
}

}  // namespace

std::vector<PanelTypes> MenuPanelOrder() {
    return {PanelTypes::MainPanel,
            PanelTypes::TopBar,
            PanelTypes::NavBar,
            PanelTypes::CardsInfoPopup,
            PanelTypes::SingleCardRewardPanel,
            PanelTypes::ChestOpeningPanel,
            PanelTypes::IAPChestPopup,
            PanelTypes::SettingPanel,
            PanelTypes::LevelUpPopup,
            PanelTypes::IAPWaitView};
}

void BuildMenuScene() {
    ManagersInitializer::EnsureManagers();
    GameSettingsView::RestorePurchases = RestoreStorePurchases;
    // Bots answer the store's purchase sheet themselves.
    if (MenuAutoplayBot::Enabled()) SetScriptedStoreAnswer(eng::SheetAnswer::Confirm);
    BuildBackdrop();

    RegisterDeckPanels();
    eng::GameObject* object = eng::GameObject::Create("UISpawner");
    auto* spawner = object->AddComponent<UISpawner>();
    spawner->PanelTemplates = {MenuPagesPanel(BuildTabs), TopBarPanel(), NavBarPanel(),
                               SettingsPopupPanel(), LevelUpPopupPanel()};
    for (const UIPanelTemplate& extra : UISpawner::RegisteredTemplates())
        spawner->PanelTemplates.push_back(extra);
    // Only the kinds this menu has, so a missing one is a real fault when it is logged.
    for (PanelTypes type : MenuPanelOrder()) {
        for (const UIPanelTemplate& t : spawner->PanelTemplates) {
            if (t.type == type) {
                spawner->PanelOrder.push_back(type);
                break;
            }
        }
    }

    // The question before quitting sits above every panel, outside the spawner's order.
    eng::GameObject* quit = eng::World::Instantiate(QuitPopupPanel().objectTemplate);
    if (auto* canvas = quit->GetComponent<eng::Canvas>()) canvas->setSortingOrder(100);
    auto* back = eng::GameObject::Create("BackButton")->AddComponent<MenuBackButton>();
    back->quitPanel = quit->GetComponent<UIPanel>();
    if (MenuAutoplayBot::Enabled())
        eng::GameObject::Create("MenuAutoplay")->AddComponent<MenuAutoplayBot>();

    // The captain's word at the player's first chest and first card upgrade; the menu bot taps
    // through them as it does through the battle's welcome.
    NarrativeScreen dialogs =
        BuildNarrativeScreen(LoadNarrative(Content::ResolveDir()), MenuAutoplayBot::Enabled());
    // The table of screenshots pictures each screen on its own (dialogs have their own picture).
    if (dialogs.manager && !Screenshots::Enabled())
        dialogs.manager->gameObject().AddComponent<FirstTimeDialogs>();
}

}  // namespace game
