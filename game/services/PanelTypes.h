#pragma once
// The kinds of UI panel a scene spawns through UISpawner. IAPWaitView and OwnSettings share 16.
#include <string>

namespace game {

enum class PanelTypes {
    ShopPanel = 0,
    DeckPanel = 1,
    MainPanel = 2,
    LeaderboardPanel = 3,
    ComingSoonPanel = 4,
    InGamePanel = 5,
    WinPanel = 6,
    LosePanel = 7,
    SettingPanel = 8,
    CardsInfoPopup = 9,
    NavBar = 10,
    TopBar = 11,
    ChestOpeningPanel = 12,
    IAPChestPopup = 13,
    LevelUpPopup = 14,
    SingleCardRewardPanel = 15,
    IAPWaitView = 16,
    OwnSettings = 16,
};

// The member name ("ShopPanel", …); a value shared by two members reads as the first.
std::string PanelTypeName(PanelTypes type);

}  // namespace game
