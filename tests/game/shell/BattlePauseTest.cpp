// The battle's pause, reached as a player reaches it (menu, Play, search, battle) and driven
// through the real input path: back/Escape or the app leaving the screen pauses the match's
// clock; Resume carries on; Leave books a lost match with no reward and returns to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "game/chests/ChestsTimerSave.h"
#include "game/progression/XPManager.h"
#include "game/shell/BattlePausePanel.h"
#include "game/shell/MainMenuView.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// Each test starts inside a running battle with `pause` set: SetUp takes a returning player from
// the loading scene through the menu's Play button and the search. A failed ASSERT in SetUp skips
// the test body, so the tests use `pause` without checking it first.
class BattlePause : public shelltest::Shell {
  protected:
    void SetUp() override {
        ReturningPlayer();
        // Written before the first scene loads. Starting at 2 makes the step a loss takes visible:
        // the leave test expects 1 afterwards.
        eng::PreferencesStore::Get().SetInt("Handicap", 2);
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow(DefaultSceneName()));
        ASSERT_TRUE(ReachMenu());
        runtime.Step(2);
        auto* menu = eng::World::FindObjectOfType<game::MainMenuView>();
        ASSERT_TRUE(menu && menu->PlayButton.Get());
        Tap(*menu->PlayButton);
        // Waits up to 30 seconds instead of the default 5, because the search scene comes between
        // Play and the battle.
        ASSERT_TRUE(ReachScene("SampleScene", 30));
        runtime.RunSeconds(1);
        pause = game::BattlePausePanel::Instance();
        ASSERT_NE(pause, nullptr);
    }
    void Key(eng::Key key) {
        Input().KeyTap(key);
        PlayInput();
    }
    // Matches on the game object's name and returns the first hit, or nullptr when there is none,
    // so callers assert on the result before tapping it.
    eng::Button* PanelButton(const std::string& name) {
        for (eng::Button* button : eng::World::FindObjectsOfType<eng::Button>()) {
            if (button->gameObject().name() == name) return button;
        }
        return nullptr;
    }
    bool PanelShown() { return pause->panel.Get() && pause->panel->activeInHierarchy(); }
    // Scaled time passing over a second of real time.
    double GameSecondsInOneRealSecond() {
        // While paused no scaled time is added, so the difference is exactly 0 and can be compared
        // with EXPECT_EQ. While running it is close to 1, and the tests ask for more than 0.9 to
        // leave room for frame steps.
        const double before = eng::Time::time();
        runtime.RunSeconds(1);
        return eng::Time::time() - before;
    }

    game::BattlePausePanel* pause = nullptr;
};

TEST_F(BattlePause, BackAndTheAppLeavingTheScreenPauseTheMatchAndResumeCarriesOn) {
    ASSERT_FALSE(pause->IsPaused());
    EXPECT_GT(GameSecondsInOneRealSecond(), 0.9);

    Key(eng::Key::Escape);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(GameSecondsInOneRealSecond(), 0);

    eng::Button* resume = PanelButton("Resume");
    ASSERT_NE(resume, nullptr);
    Tap(*resume);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(PanelShown());
    EXPECT_GT(GameSecondsInOneRealSecond(), 0.9);

    // The phone's back button toggles it too.
    Key(eng::Key::AcBack);
    EXPECT_TRUE(pause->IsPaused());
    Key(eng::Key::AcBack);
    EXPECT_FALSE(pause->IsPaused());

    // Going to the background pauses, and coming back leaves the pause up for the player.
    Input().Send(eng::InputEvent::App(eng::InputEventType::WillEnterBackground));
    Input().Send(eng::InputEvent::App(eng::InputEventType::DidEnterBackground));
    // The two events above are only queued; this plays them in order and steps one more frame
    // before the checks.
    PlayInput();
    EXPECT_TRUE(pause->IsPaused());
    Input().Send(eng::InputEvent::App(eng::InputEventType::WillEnterForeground));
    Input().Send(eng::InputEvent::App(eng::InputEventType::DidEnterForeground));
    PlayInput();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "SampleScene");
}

TEST_F(BattlePause, LeavingIsALostMatchWithNoRewardAndReturnsToTheMenu) {
    auto& store = eng::PreferencesStore::Get();
    // These baselines are read while the battle is running, so the checks at the end measure only
    // what leaving changes.
    const int coins = game::DataManager::Soft();
    const int gems = game::DataManager::Hard();
    // With no manager the baseline is -1 instead of a null dereference; after the return the
    // manager must exist before its XP is compared.
    const int xp = game::XPManager::Instance() ? game::XPManager::Instance()->CurrentXp() : -1;
    const int plays = store.GetInt("totalPlays", 0);
    const int wins = store.GetInt("totalWins", 0);
    std::vector<std::string> chests;
    for (int slot = 0; slot < 4; ++slot)
        chests.push_back(store.GetString(game::ChestsTimerSave::ChestIdKey(slot), ""));

    eng::LogCapture log;
    Key(eng::Key::Escape);
    ASSERT_TRUE(pause->IsPaused());
    eng::Button* leave = PanelButton("Leave");
    ASSERT_NE(leave, nullptr);
    Tap(*leave);
    ASSERT_TRUE(ReachMenu());
    runtime.Step(2);

    EXPECT_EQ(store.GetInt("totalPlays", 0), plays + 1);
    // SetUp stored 2, so one step down gives 1. The fallback of 0 differs from that, so a missing
    // key fails too.
    EXPECT_EQ(store.GetInt("Handicap", 0), 1) << "the loser's handicap step";
    EXPECT_EQ(store.GetInt("totalWins", 0), wins);
    EXPECT_EQ(game::DataManager::Soft(), coins);
    EXPECT_EQ(game::DataManager::Hard(), gems);
    ASSERT_NE(game::XPManager::Instance(), nullptr);
    EXPECT_EQ(game::XPManager::Instance()->CurrentXp(), xp);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(store.GetString(game::ChestsTimerSave::ChestIdKey(slot), ""),
                  chests[static_cast<size_t>(slot)])
            << "slot " << slot;
    EXPECT_TRUE(log.Contains("[Pause] Match left: booked as lost, no reward"));
    // The menu runs at full speed again.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
