// The battle scene as the game opens it, played by the autoplay bot through its screens: every
// draft choice is a tapped card, every round result is shown and continues by itself, the match
// end books the match, and closing it starts the next battle.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/Marcador.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/scenes/SampleScene.h"
#include "game/wallet/DataManager.h"
#include "tests/support/AutoplaySession.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::AutoplayBot;
using game::InGameManager;

// Plays one whole match in the real battle scene and steps the runtime until a different battle is
// running. It then checks the match from three sides: screens watched while it runs, lines
// captured from the log, and values booked in the preferences store and the wallet. Who wins isn't
// fixed, so the last expectations branch on the victory line in the log. The session is declared
// before the runtime, so it is constructed first and destroyed last.
class BattleScreensFlow : public ::testing::Test {
  protected:
    test::AutoplaySession session_;
    test::TestRuntime runtime{9};
};

TEST_F(BattleScreensFlow, AMatchPassesThroughEveryScreenAndTheNextBattleStarts) {
    auto& store = eng::PreferencesStore::Get();
    // Known starting values make the booking measurable: 2 plays must become 3, and a handicap of
    // -4 must move to -3 or -5.
    store.SetInt("totalPlays", 2);
    store.SetInt("Handicap", -4);
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("SampleScene"));
    // Held as a Ref because the predicate below asks it whether this manager still exists after
    // the scene has been replaced.
    eng::Ref<InGameManager> first = InGameManager::Instance();
    ASSERT_TRUE(first.Alive());
    ASSERT_NE(first->roundResultUI.Get(), nullptr);
    ASSERT_NE(game::Marcador::Instance(), nullptr);
    const int coins = game::DataManager::Soft();

    eng::LogCapture log;
    int selections = 0, resultsShown = 0;
    // The first two flags hold the state seen at the previous poll, so a screen that stays open
    // counts once: closed, open, open, closed, open gives 2.
    bool selecting = false, resultShowing = false, endShown = false;
    bool resultOverDraft = false;
    ASSERT_TRUE(runtime.RunUntil(
        [&] {
            // Looked up again at each poll, so no pointer is kept across the change of scene.
            auto* choice = eng::World::FindObjectOfType<game::ChoiceUI>();
            if (choice && choice->IsSelecting() && !selecting) ++selections;
            selecting = choice && choice->IsSelecting();
            auto* result = game::RoundResultUI::Instance();
            const bool showing = result && result->gameObject().activeInHierarchy();
            if (showing && !resultShowing) ++resultsShown;
            resultShowing = showing;
            if (showing && choice && choice->panel->activeInHierarchy()) resultOverDraft = true;
            auto* end = game::EndGameResults::Instance();
            endShown = endShown || (end && end->IsPanelShown());
            // A new battle: the first one's manager is gone and another runs.
            return !first.Alive() && InGameManager::Instance();
        },
        3600))
        << "the next battle never started";

    int shipChoices = 0, upgradeChoices = 0;
    for (const auto& record : log.Records()) {
        // rfind with position 0 tests for a prefix, and the resulting bool adds 0 or 1.
        shipChoices += record.message.rfind("[DraftUnits] Player eligió: ", 0) == 0;
        upgradeChoices += record.message.rfind("[DraftUpgrades] Player upgradó: ", 0) == 0;
    }
    EXPECT_GE(shipChoices, 3);
    EXPECT_EQ(selections, shipChoices + upgradeChoices) << "every choice was a tapped card";
    EXPECT_GE(resultsShown, 2) << "a match to two wins has at least two decided rounds";
    EXPECT_FALSE(resultOverDraft);
    EXPECT_TRUE(endShown);
    EXPECT_TRUE(log.ContainsSubstring("[RoundResultUI] Game finished! Player: "));
    EXPECT_EQ(log.Count("[EndGameResults] Results closed, returning to menu"), 1);
    EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());

    // The match was booked once.
    EXPECT_EQ(store.GetInt("totalPlays", 0), 3);
    const bool won = log.ContainsSubstring("[EndGameResults] Player victory: ");
    EXPECT_EQ(store.GetInt("Handicap", 0), won ? -3 : -5);
    // totalWins isn't set above; the expected totals are the step from zero, 3 for a win and 1 for
    // a loss.
    EXPECT_EQ(store.GetInt("totalWins", 0), won ? 3 : 1);
    EXPECT_EQ(game::DataManager::Soft(), coins + (won ? 100 : 50));
}

}  // namespace
