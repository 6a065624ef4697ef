#pragma once
// The shell's test fixtures: a fresh game with its scenes registered (Shell), the same opened on
// the menu as a returning player (ShellMenu), and fingers and keys through the real input path.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/battle/AutoplayBot.h"
#include "game/scenes/GameScenes.h"
#include "game/services/nav/ScrollMenuType.h"
#include "game/shell/NavBarView.h"
#include "game/wallet/DataManager.h"
#include "tests/support/TestRuntime.h"

namespace shelltest {

using game::ScrollMenuType;

class Shell : public ::testing::Test {
  protected:
    Shell() {
        ResetProcessState();
        RegisterGameScenes();
    }
    ~Shell() override {
        game::AutoplayBot::Configure({});
        eng::FrameLoop::ResetQuit();
        game::DataManager::Reset();
        eng::SceneManager::ClearRegistry();
    }
    // What a new process starts without: bot settings, counters, cached saved values.
    static void ResetProcessState() {
        game::AutoplayBot::Configure({});
        game::AutoplayBot::ResetCounters();
        eng::FrameLoop::ResetQuit();
        game::DataManager::Reset();
        eng::SceneManager::ClearRegistry();
    }
    // Closes the game and opens it again on the same data folder (see TestRuntime::Restart), with
    // what a new process starts from; the next step is to load a scene.
    void RestartGame() {
        runtime.Restart();
        script_.reset();  // the old engine's input source went with it
        ResetProcessState();
        RegisterGameScenes();
    }
    // A player who has finished a match (a brand-new one is sent straight into a battle).
    static void ReturningPlayer() { eng::PreferencesStore::Get().SetInt("totalPlays", 1); }
    bool ReachScene(const std::string& name, double seconds = 5) {
        return runtime.RunUntil([&] { return eng::SceneManager::ActiveSceneName() == name; },
                                seconds);
    }
    bool ReachMenu() { return ReachScene("ExampleMenuScene"); }

    // Fingers, mouse and keys, read by the game as a player's (added on first use).
    eng::ScriptedInput& Input() {
        if (!script_) {
            script_ = std::make_shared<eng::ScriptedInput>();
            eng::Input::AddSource(script_);
        }
        return *script_;
    }
    // Plays the queued input to its end.
    void PlayInput(int extraFrames = 1) {
        for (int frame = 0; script_ && !script_->Done() && frame < 3600; ++frame) runtime.Step();
        runtime.Step(extraFrames);
    }
    // The screen point (top-left origin) of the middle of a UI element.
    static eng::Vec2 ScreenOf(const eng::Component& element) {
        eng::UISystem::Prepare();
        return eng::Screen::FromCanvasSpace(
            element.GetComponent<eng::RectTransform>()->worldRect().center());
    }
    void Tap(const eng::Component& element) {
        Input().Tap(ScreenOf(element));
        PlayInput();
    }

    test::TestRuntime runtime{5};

  private:
    std::shared_ptr<eng::ScriptedInput> script_;
};

class ShellMenu : public Shell {
  protected:
    void SetUp() override {
        ReturningPlayer();
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("ExampleMenuScene"));
        runtime.Step(2);
        bar = eng::World::FindObjectOfType<game::NavBarView>();
        ASSERT_NE(bar, nullptr);
    }
    game::NavBarButton* Button(ScrollMenuType type) { return bar->ButtonFor(type); }
    game::NavBarView* bar = nullptr;
};

}  // namespace shelltest
