// The app shell on the real frame loop: scene order, the managers a started game has, the panel
// spawner's stacking, the tab bar's rules, settings kept in the store, and whole autoplay loops
// through the menu.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/ui/Marcador.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestsManager.h"
#include "game/progression/XPManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SoundManager.h"
#include "game/services/UIPanel.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"
#include "game/shell/LoadingController.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/NavBarView.h"
#include "game/shell/SettingsPopup.h"
#include "game/wallet/DataManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::ScrollMenuType;
using shelltest::Shell;
using shelltest::ShellMenu;

// Scenes can be loaded by index as well as by name (a later test calls LoadScene(0)), so the
// registration order matters. Index 0 is compared with DefaultSceneName() instead of a literal,
// and the last check makes sure the game does not start directly on the menu.
TEST_F(Shell, ScenesHaveTheirBuildIndices) {
    EXPECT_EQ(eng::SceneManager::IndexOf("ExampleMenuScene"), 1);
    EXPECT_EQ(eng::SceneManager::IndexOf("SearchingForOponent"), 2);
    EXPECT_EQ(eng::SceneManager::IndexOf("SampleScene"), 3);
    EXPECT_EQ(DefaultSceneName(), eng::SceneManager::NameAt(0));
    EXPECT_NE(DefaultSceneName(), "ExampleMenuScene");
}

// The condition also serves as a probe on each check: it keeps the last progress below 1 and the
// game time at which the menu first became active. A bar that crept from half to full would leave
// a last value such as 0.9 and fail the check against 0.5.
TEST_F(Shell, LoadingWaitsASecondWithTheBarAtHalfThenOpensTheMenu) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow(DefaultSceneName()));
    float lastProgress = 0;
    double doneAt = -1;
    ASSERT_TRUE(runtime.RunUntil(
        [&] {
            // The loading controller may be gone once the menu has replaced its scene, hence the
            // null check.
            auto* loading = eng::World::FindObjectOfType<game::LoadingController>();
            if (loading && loading->LoadingProgress() < 1)
                lastProgress = loading->LoadingProgress();
            if (eng::SceneManager::ActiveSceneName() == "ExampleMenuScene" && doneAt < 0)
                doneAt = eng::Time::time();
            return doneAt >= 0;
        },
        5));
    EXPECT_NEAR(lastProgress, 0.5f, 0.051f);
    EXPECT_NEAR(doneAt, 1.0, 0.15);
}

TEST_F(Shell, AStartedGameHasEveryManagerOnceAcrossMenuLoads) {
    ReturningPlayer();
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow(DefaultSceneName()));
    ASSERT_TRUE(ReachMenu());
    // Passing true counts inactive objects as well, so a hidden duplicate of a manager would be
    // noticed.
    auto counts = [] {
        return std::vector<size_t>{eng::World::FindObjectsOfType<game::SoundManager>(true).size(),
                                   eng::World::FindObjectsOfType<game::DeckManager>(true).size(),
                                   eng::World::FindObjectsOfType<game::ChestsManager>(true).size(),
                                   eng::World::FindObjectsOfType<game::XPManager>(true).size(),
                                   eng::World::FindObjectsOfType<game::NavBarManager>(true).size()};
    };
    // The parentheses matter: this is five elements of value 1, one for each manager type, whereas
    // braces would make the two elements 5 and 1.
    EXPECT_EQ(counts(), std::vector<size_t>(5, 1));
    // XP earned in the menu reaches the manager (no longer dropped).
    game::ChestsManager::EarnXP(3);
    EXPECT_EQ(game::XPManager::Instance()->CurrentXp(), 3);

    // Through the loading scene again (a second initializer) and back to the menu.
    ASSERT_TRUE(eng::SceneManager::LoadScene(0));
    // The menu was the active scene until now, so without these frames ReachMenu could be
    // satisfied by the old menu before the loading scene has taken over.
    runtime.Step(2);
    ASSERT_TRUE(ReachMenu());
    runtime.Step(2);
    EXPECT_EQ(counts(), std::vector<size_t>(5, 1));
    EXPECT_EQ(game::XPManager::Instance()->CurrentXp(), 3);
}

// The templates hold MainPanel twice and the order names ShopPanel, which has no template. Two
// panels result: the duplicate adds none, and the orders go up by 2 for each panel spawned, so
// MainPanel gets 2 and NavBar 4. Had the missing panel used up a place, NavBar would be at 6.
TEST_F(Shell, SpawnerSkipsAMissingTemplateWithoutTakingItsOrder) {
    auto make = [](game::PanelTypes type) {
        // Builds a template whose builder only makes the panel's root. The type is captured by
        // value because the builder runs after this call has returned.
        return game::UIPanelTemplate{type,
                                     {game::PanelTypeName(type), [type](eng::GameObject& root) {
                                          game::MakePanelRoot(root, type);
                                      }}};
    };
    eng::LogCapture log;
    eng::GameObject* object = nullptr;
    // The spawner's lists are filled in the same batch that creates it, and its panels are looked
    // at only after the batch ends.
    eng::World::Batch([&] {
        object = eng::GameObject::Create("Spawner");
        auto* spawner = object->AddComponent<game::UISpawner>();
        spawner->PanelTemplates = {make(game::PanelTypes::NavBar),
                                   make(game::PanelTypes::MainPanel),
                                   make(game::PanelTypes::MainPanel)};
        spawner->PanelOrder = {game::PanelTypes::MainPanel, game::PanelTypes::ShopPanel,
                               game::PanelTypes::NavBar};
    });
    auto* spawner = object->GetComponent<game::UISpawner>();
    ASSERT_EQ(spawner->Panels().size(), 2u);
    EXPECT_EQ(spawner->Find(game::PanelTypes::MainPanel)->sortingOrder(), 2);
    EXPECT_EQ(spawner->Find(game::PanelTypes::NavBar)->sortingOrder(), 4);
    EXPECT_TRUE(log.Contains("UISpawner: Panel type ShopPanel is missing skipping this panel."));

    // A second spawner removes itself and spawns nothing.
    eng::World::Batch([&] { eng::GameObject::Create("Second")->AddComponent<game::UISpawner>(); });
    EXPECT_EQ(game::UISpawner::Instance(), spawner);
}

TEST_F(ShellMenu, TheMenuOpensOnTheMainTabWithoutAnimation) {
    auto* nav = game::NavBarManager::Instance();
    EXPECT_EQ(nav->CurrentMenuType, ScrollMenuType::MainMenu);
    EXPECT_TRUE(Button(ScrollMenuType::MainMenu)->IsSelected());
    // An inactive sequence shows that the opening tab was put in its selected state directly; the
    // tap on Shop further down does start one.
    EXPECT_FALSE(Button(ScrollMenuType::MainMenu)->SelectionSequence().IsActive());

    std::vector<std::pair<ScrollMenuType, ScrollMenuType>> changes;
    // Declared after `changes`, which its callback captures by reference, so it is destroyed
    // before the vector.
    eng::Subscription watch(game::NavBarEvents::OnScrollFromTo,
                            [&](ScrollMenuType f, ScrollMenuType t) {
                                changes.push_back({f, t});
                            });
    // A tap on the current tab does nothing; another tab animates both buttons.
    Button(ScrollMenuType::MainMenu)->OnClick();
    EXPECT_TRUE(changes.empty());
    Button(ScrollMenuType::Shop)->OnClick();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(ScrollMenuType::MainMenu, ScrollMenuType::Shop));
    EXPECT_TRUE(Button(ScrollMenuType::Shop)->SelectionSequence().IsActive());
    EXPECT_FALSE(Button(ScrollMenuType::MainMenu)->IsSelected());
}

TEST_F(ShellMenu, ALockedByDefaultTabStaysLockedAndOnlyShowsItsTooltip) {
    game::NavBarButton* soon = Button(ScrollMenuType::ComingSoon);
    ASSERT_TRUE(soon->IsLocked());
    // Unlocking at run time must have no effect on this tab, so the click that follows still
    // leaves the main tab current.
    game::NavBarManager::Instance()->SetLocked(ScrollMenuType::ComingSoon, false);
    EXPECT_TRUE(soon->IsLocked());
    soon->OnClick();
    EXPECT_EQ(game::NavBarManager::Instance()->CurrentMenuType, ScrollMenuType::MainMenu);
    EXPECT_TRUE(soon->IsTooltipShown());
    runtime.RunSeconds(3.1);
    EXPECT_FALSE(soon->IsTooltipShown());
}

TEST_F(ShellMenu, MusicSwitchedOffInThePopupIsStoredAndSilent) {
    auto* popup = game::SettingsPopup::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    runtime.Step();
    popup->ToggleMusic();
    auto& store = eng::PreferencesStore::Get();
    // The fallback of -1 tells a stored volume of 0 from a key that was never written.
    EXPECT_EQ(store.GetFloat("MusicVolume", -1), 0.0f);
    auto* sound = game::SoundManager::Instance();
    EXPECT_EQ(sound->musicAudioSource->EffectiveVolume(), 0.0f);
    // Music goes back on, at 0.15 and not at full volume, so that the silence checked next can
    // come only from the tab's switch.
    popup->ToggleMusic();
    EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume", -1), 0.15f);

    // The tab's switch silences the music too, and is kept.
    game::DataManager::EnableMusic().SetValue(false);
    EXPECT_EQ(sound->musicAudioSource->EffectiveVolume(), 0.0f);
    // Drops the cached value, so the next read has to come from the store.
    game::DataManager::Reset();
    EXPECT_FALSE(game::DataManager::EnableMusic().Value());
}

// ReturningPlayer is not called here, so the first match starts without a search. The bot is
// configured before the first scene loads, and the run ends when a quit is requested or after 3600
// seconds.
TEST_F(Shell, AutoplayPlaysThreeMatchesThroughTheMenuFromAFreshSave) {
    game::AutoplayBot::Configure({.takePlayerSeat = true, .matchesToPlay = 3});
    eng::LogCapture log;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow(DefaultSceneName()));
    // The names on each battle's scoreboard, read once per battle, and what the store held then.
    struct Names {
        std::string player, rival, storedPlayer, storedRival;
    };
    std::vector<Names> battles;
    int seenLoads = 0;
    ASSERT_TRUE(runtime.RunUntil(
        [&] {
            const int loads = log.Count("Scene 'SampleScene' loaded");
            auto* board = game::Marcador::Instance();
            // The scene's load line can appear before the scoreboard has its name fields. The
            // count is taken over only when the board is ready, so each battle is recorded once
            // and none is skipped for being early.
            if (loads > seenLoads && board && board->nickJugador.Get()) {
                seenLoads = loads;
                auto& store = eng::PreferencesStore::Get();
                // The stored names are copied together with the displayed ones, because a later
                // search replaces the stored rival.
                battles.push_back({board->nickJugador->text(), board->nickRival->text(),
                                   store.GetString("PlayerName"),
                                   store.GetString("ActiveEnemyNick")});
            }
            return eng::FrameLoop::QuitRequested();
        },
        3600));
    EXPECT_EQ(game::AutoplayBot::FinishedMatches(), 3);
    // A new player's first match is against the tutor; later ones against the rival the search
    // drew. The player is always the name the menu shows.
    ASSERT_EQ(battles.size(), 3u);
    for (size_t i = 0; i < battles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(battles[i].player, battles[i].storedPlayer);
        // rfind with position 0 is a starts-with test. "Player" has 6 characters, so a length of
        // 10 leaves 4 after it.
        EXPECT_EQ(battles[i].player.rfind("Player", 0), 0u) << battles[i].player;
        EXPECT_EQ(battles[i].player.size(), 10u);
        EXPECT_EQ(battles[i].rival, battles[i].storedRival);
        if (i == 0)
            EXPECT_EQ(battles[i].rival, "Tutor Bot");
        else
            EXPECT_NE(battles[i].rival, "Tutor Bot");
    }
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt("totalPlays", 0), 3);
    EXPECT_GE(log.Count("Scene 'ExampleMenuScene' loaded"), 3);
    // Compared with the number of Play presses and not with 3, since the first match does not go
    // through the search.
    EXPECT_EQ(log.Count("Scene 'SearchingForOponent' loaded"), log.Count("[MenuAutoplay] Play"));
    EXPECT_GE(log.Count("Scene 'SampleScene' loaded"), 3);
}

// Chests won in one match are opened on a later visit to the menu, even when an earlier chore
// (the deck's upgrades) left another tab showing; the first one plays its dialog.
TEST_F(Shell, AutoplayOpensTheChestsItWins) {
    // Chest timers run on the wall clock: let it run 600 times as fast as the game.
    const int64_t start = eng::WallClock::NowUtcSeconds();
    // One second of unscaled game time counts as 600 on the wall clock, so 18 seconds of play
    // cover a three-hour timer.
    eng::WallClock::SetSource(
        [start] { return start + static_cast<int64_t>(eng::Time::unscaledTime() * 600); });
    game::AutoplayBot::Configure({.takePlayerSeat = true, .matchesToPlay = 4});
    eng::LogCapture log;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow(DefaultSceneName()));
    // The result is kept and asserted only after the wall clock's source has been put back,
    // because a failing ASSERT leaves the test at once and the fixture does not reset the clock.
    const bool finished = runtime.RunUntil([] { return eng::FrameLoop::QuitRequested(); }, 3600);
    eng::WallClock::SetSource({});
    ASSERT_TRUE(finished);
    // The dialog counts below depend on a match having been won, so the test stops here if none
    // was.
    ASSERT_TRUE(log.ContainsSubstring("Match won: ")) << "the seed must give a chest to open";
    // Exactly one start and one end: the dialog runs to its end and does not play again for later
    // chests.
    EXPECT_EQ(log.Count("[NarrativeManager] Dialog started: first_chest"), 1);
    EXPECT_EQ(log.Count("[NarrativeManager] Dialog ended: first_chest"), 1);
}

}  // namespace
