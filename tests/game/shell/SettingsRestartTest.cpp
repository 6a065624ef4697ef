// Settings set with the real buttons survive closing the game and opening it again on the same
// data folder: the engine is torn down, the store closed and reopened from its file, and the game
// starts from its loading scene with nothing cached.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/services/SoundManager.h"
#include "game/shell/GameSettingsView.h"
#include "game/shell/NavBarButton.h"
#include "game/shell/SettingsPopup.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class SettingsRestart : public shelltest::Shell {
  protected:
    void StartGame() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow(DefaultSceneName()));
        ASSERT_TRUE(ReachMenu());
        runtime.Step(2);
        settings = eng::World::FindObjectOfType<game::GameSettingsView>(true);
        popup = game::SettingsPopup::Instance();
        sound = game::SoundManager::Instance();
        ASSERT_TRUE(settings && popup && sound);
    }
    void OpenSettingsTab() {
        auto* bar = eng::World::FindObjectOfType<game::NavBarView>();
        ASSERT_NE(bar, nullptr);
        Tap(*bar->ButtonFor(game::ScrollMenuType::Settings));
        runtime.RunSeconds(0.5);
        ASSERT_TRUE(settings->gameObject().activeInHierarchy());
    }

    game::GameSettingsView* settings = nullptr;
    game::SettingsPopup* popup = nullptr;
    game::SoundManager* sound = nullptr;
};

TEST_F(SettingsRestart, SwitchesAndVolumesAreAsSetAfterARestart) {
    ReturningPlayer();
    StartGame();
    // The popup's music button off (its effects stay on), from the gear on the menu.
    auto* gear = eng::World::FindObjectOfType<game::GameSettingsButton>();
    ASSERT_NE(gear, nullptr);
    Tap(*gear);
    runtime.RunSeconds(0.5);
    ASSERT_TRUE(popup->IsShown());
    Tap(*popup->musicButton);
    ASSERT_FALSE(popup->isMusicEnabled);
    Tap(*popup->closeButton);
    runtime.RunSeconds(0.5);
    ASSERT_FALSE(popup->IsShown());
    // The tab's haptics and effects switches off (its music switch stays on).
    OpenSettingsTab();
    Tap(*settings->HapticToggle);
    Tap(*settings->SFXToggle);
    ASSERT_FALSE(settings->HapticToggle->isOn());
    ASSERT_FALSE(settings->SFXToggle->isOn());
    ASSERT_TRUE(settings->MusicToggle->isOn());

    RestartGame();
    StartGame();

    auto& store = eng::PreferencesStore::Get();
    EXPECT_EQ(store.GetFloat(game::SoundManager::kMusicVolumeKey, -1), 0.0f);
    EXPECT_EQ(sound->GetMusicVolume(), 0.0f);
    EXPECT_EQ(sound->GetSFXVolume(), 1.0f);
    EXPECT_FALSE(game::DataManager::EnableHaptic().Value());
    EXPECT_FALSE(game::DataManager::EnableSFX().Value());
    EXPECT_TRUE(game::DataManager::EnableMusic().Value());
    // What the player sees and hears: the switches and buttons as left, and no music, no effects.
    OpenSettingsTab();
    EXPECT_FALSE(settings->HapticToggle->isOn());
    EXPECT_FALSE(settings->SFXToggle->isOn());
    EXPECT_TRUE(settings->MusicToggle->isOn());
    popup->Show();
    runtime.RunSeconds(0.5);
    EXPECT_FALSE(popup->isMusicEnabled);
    EXPECT_TRUE(popup->isFxEnabled);
    EXPECT_FALSE(sound->IsSFXEnabled());
    EXPECT_EQ(sound->musicAudioSource->EffectiveVolume(), 0.0f);
    EXPECT_EQ(sound->sfxAudioSource->EffectiveVolume(), 0.0f);
}

}  // namespace
