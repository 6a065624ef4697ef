/*
 * Declares the fixture and the pointer bundles that the battle screen tests share. A test derives
 * from ScreensTest, adds ships, makes the manager if it needs one, and then asks for a screen. The
 * bundle it gets back points at the very components the screen was wired to, so calls go into the
 * screen and results are read from the bundle.
 */
#pragma once
// Small stand-ins for the battle screens' scene pieces: each screen built with just the texts,
// bars, markers and buttons its logic drives (no layout, no art), a match manager for the
// screens to talk to, and an analytics adapter that records what it is told.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/cards/ShipDefinition.h"
#include "game/services/publisher/IPackagePelluxAdapter.h"
#include "tests/support/TestRuntime.h"

namespace screenstest {

eng::Text* MakeText(eng::Transform& parent, const std::string& name);
eng::Slider* MakeSlider(eng::Transform& parent, const std::string& name);
eng::SpritePtr TestSprite(const std::string& name);

// The pointers are plain observers of scene objects, so they must not be used after those objects
// are destroyed. The group is null when the screen was built without one.
struct ChoiceScreen {
    game::ChoiceUI* ui = nullptr;
    eng::GameObject* panel = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::GameObject* hint = nullptr;
    std::array<eng::Button*, 3> buttons{};
    std::array<eng::UIImage*, 3> icons{};
    std::array<eng::Text*, 3> labels{};
};

// Holds two separate screens, each on its own root: the round result and the match end. The number
// of markers follows the argument of BuildResults, while the trophies are fixed at three.
struct ResultScreens {
    game::RoundResultUI* round = nullptr;
    game::EndGameResults* end = nullptr;
    eng::Text *result = nullptr, *scorePlayer = nullptr, *scoreEnemy = nullptr;
    eng::Text *nickPlayer = nullptr, *nickAI = nullptr;
    eng::Slider *slide = nullptr, *boatPlayer = nullptr, *boatEnemy = nullptr;
    std::vector<eng::GameObject*> markers;
    // Entry i is the picture on the child of markers[i], not a component of the marker itself.
    std::vector<eng::UIImage*> markerImages;
    eng::SpritePtr reachedSprite;
    // The match end screen's pieces.
    eng::GameObject *panel = nullptr, *winInfo = nullptr, *defeatedInfo = nullptr, *tuto3 = nullptr;
    eng::Text *winReward = nullptr, *resultWin = nullptr, *resultDefeated = nullptr,
              *coins = nullptr;
    std::array<eng::GameObject*, 3> trophies{};
};

// Only finished games are recorded. The queries answer no, and the two callbacks it does call run
// before the method returns, so code under test never waits for a reply.
class RecordingAnalytics : public game::IPackagePelluxAdapter {
  public:
    struct Finished {
        bool complete;
        float score;
        std::string level;
        game::EventProperties properties;
    };
    std::vector<Finished> finished;

    // Reports false at once. The caller must cope with the answer arriving before this call
    // returns.
    void ShowRewardedVideo(RewardedCallback cb, const std::string&) override {
        if (cb) cb(false);
    }
    bool AreAdsImplemented() override { return false; }
    bool IsRewardedVideoAvailable() override { return false; }
    void TrackCustomEvent(const std::string&, const game::EventProperties&) override {}
    // Entries are kept in call order with their own copy of the properties, so a test can inspect
    // them after the caller's are gone.
    void OnGameFinished(bool complete, float score, const std::string& level,
                        const game::EventProperties& properties) override {
        finished.push_back({complete, score, level, properties});
    }
    void OnGameStarted(const std::string&, const game::EventProperties&) override {}
    void TrackCurrencyTransaction(int, const game::EnumValue&, const game::EnumValue&, int, int,
                                  const std::string&) override {}
    void SubscribeOnRewardedVideoLoaded(int, LoadedCallback) override {}
    void UnSubscribeOnRewardedVideoLoaded(int) override {}
    void ShowGDPRSettings(Callback) override {}
    // Initialisation counts as already finished, so the subscriber is told immediately. Nothing is
    // stored, which is why unsubscribing has nothing to undo.
    void SubscribeOnInitFinishedEvent(int, Callback cb) override {
        if (cb) cb();
    }
    void UnSubscribeOnInitFinishedEvent(int) override {}
    void EnablePremium() override {}
    bool IsPremium() override { return false; }
    void OnIAPPurchase(const std::string&, int, const std::string&, const std::string&) override {}
};

// The test framework creates a new fixture for each test, so ships, manager and asked pictures
// start out empty every time.
class ScreensTest : public ::testing::Test {
  protected:
    // Declared first so that it is built before the other members and destroyed after them.
    test::TestRuntime runtime{5};
    std::vector<std::shared_ptr<game::ShipDefinition>> ships;
    // Null until MakeManager runs; a second call replaces the pointer.
    game::InGameManager* manager = nullptr;
    std::vector<std::string> picturesAsked;  // card pictures the draft screen looked up

    ScreensTest();

    std::shared_ptr<game::ShipDefinition> AddShip(const std::string& id);
    // A manager that waits to be driven (no match of its own), drafting from the added ships.
    game::InGameManager* MakeManager();
    ChoiceScreen BuildChoice(bool withGroup = true);
    ResultScreens BuildResults(int markers = 3);
};

}  // namespace screenstest
