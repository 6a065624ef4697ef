// The deck tab inside the real menu scene, with the shipped content: an upgrade as a player makes
// it moves the coins in the top bar, the card's level and stats, and the XP bar, and a level
// reached opens the level-up popup.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/DeckCardStatInfos.h"
#include "game/cards/ui/DeckFrayView.h"
#include "game/cards/ui/DeckTab.h"
#include "game/cards/ui/SelectedCardsView.h"
#include "game/chests/ChestsManager.h"
#include "game/content/Content.h"
#include "game/progression/XPManager.h"
#include "game/progression/ui/LevelUpPopup.h"
#include "game/progression/ui/XPBarView.h"
#include "game/scenes/GameScenes.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/TopBarView.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

class DeckMenuTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // A player past the first match (a new one is sent straight into a battle).
        Store().SetInt("totalPlays", 1);
        game::Content::Load();
        RegisterGameScenes();
        eng::SceneManager::LoadSceneNow("ExampleMenuScene");
        runtime.Step(10);
    }
};

TEST_F(DeckMenuTest, UpgradeMovesCoinsStatsAndTheXPBarAndALevelOpensTheLevelUpPopup) {
    auto* nav = game::NavBarManager::Instance();
    auto* deckManager = game::DeckManager::Instance();
    auto* xpManager = game::XPManager::Instance();
    ASSERT_TRUE(nav && deckManager && xpManager);
    const auto type = game::AnalyticsHelper::CurrencyTransactionType::Gameplay;
    game::ChestsManager::EarnSoft(100, "Victory", type);
    // Two XP short of the next player level; the upgrade grants more than that.
    xpManager->AddXP(xpManager->XPMissingForNextLevel() - 2);
    runtime.RunSeconds(2.5);
    EXPECT_TRUE(nav->IsNotified(game::ScrollMenuType::Deck));

    nav->OpenMenu(game::ScrollMenuType::Deck);
    runtime.RunSeconds(0.5);
    auto* page = eng::World::FindObjectOfType<game::DeckFrayView>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsShown());
    game::AvailableCardSlot* first =
        page->SelectedCardsView->SelectedCardSlots.at(0)->AvailableCardSlot.Get();
    const std::string id = first->Card()->Config->ID;
    const int price = first->Card()->UpgradePrice();
    ASSERT_TRUE(first->Card()->CanUpgrade());
    first->GetComponent<eng::Button>()->Press();
    runtime.Step();

    game::CardInfosPopup* popup = game::FindCardInfosPopup();
    ASSERT_TRUE(popup && popup->IsShown());
    const std::string lifeBefore = popup->StatInfos.at(0)->Current->text();
    const std::string lifeNext = popup->StatInfos.at(0)->Next->text();
    ASSERT_FALSE(lifeNext.empty());
    const int levelBefore = game::DataManager::PlayerLevel().Value();
    popup->UpgradeButton->Press();
    runtime.Step();

    EXPECT_EQ(game::DataManager::Soft(), 100 - price);
    auto* topBar = eng::World::FindObjectOfType<game::TopBarView>();
    ASSERT_NE(topBar, nullptr);
    EXPECT_NE(topBar->CoinsText->text().find(std::to_string(100 - price)), std::string::npos);
    EXPECT_EQ(popup->Level->text(), "Level 2");
    EXPECT_EQ(popup->StatInfos.at(0)->Current->text(), lifeNext);
    EXPECT_NE(lifeNext, lifeBefore);
    EXPECT_EQ(deckManager->GetCardInstance(id)->Save->Level(), 1);
    EXPECT_EQ(game::DataManager::PlayerLevel().Value(), levelBefore + 1);

    runtime.RunSeconds(3);
    auto* levelUp = game::LevelUpPopup::Instance();
    ASSERT_NE(levelUp, nullptr);
    EXPECT_TRUE(levelUp->IsShown());
    EXPECT_EQ(topBar->XPBar->LevelText->text(), std::to_string(levelBefore + 2));
}

}  // namespace
