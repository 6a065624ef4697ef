/*
 * Turns a panel type into its member name through a switch, with the plain number as the fallback.
 */
#include "game/services/PanelTypes.h"

namespace game {

std::string PanelTypeName(PanelTypes type) {
    // There is no default, so compilers that check enum switches can warn when a new member lacks
    // a case. OwnSettings cannot have its own: it equals IAPWaitView, and two cases with the value
    // 16 would not compile.
    switch (type) {
        case PanelTypes::ShopPanel:
            return "ShopPanel";
        case PanelTypes::DeckPanel:
            return "DeckPanel";
        case PanelTypes::MainPanel:
            return "MainPanel";
        case PanelTypes::LeaderboardPanel:
            return "LeaderboardPanel";
        case PanelTypes::ComingSoonPanel:
            return "ComingSoonPanel";
        case PanelTypes::InGamePanel:
            return "InGamePanel";
        case PanelTypes::WinPanel:
            return "WinPanel";
        case PanelTypes::LosePanel:
            return "LosePanel";
        case PanelTypes::SettingPanel:
            return "SettingPanel";
        case PanelTypes::CardsInfoPopup:
            return "CardsInfoPopup";
        case PanelTypes::NavBar:
            return "NavBar";
        case PanelTypes::TopBar:
            return "TopBar";
        case PanelTypes::ChestOpeningPanel:
            return "ChestOpeningPanel";
        case PanelTypes::IAPChestPopup:
            return "IAPChestPopup";
        case PanelTypes::LevelUpPopup:
            return "LevelUpPopup";
        case PanelTypes::SingleCardRewardPanel:
            return "SingleCardRewardPanel";
        case PanelTypes::IAPWaitView:
            return "IAPWaitView";
    }
    // Reached by a number cast to the enum without a matching member; 17, for example, comes back
    // as "17".
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
