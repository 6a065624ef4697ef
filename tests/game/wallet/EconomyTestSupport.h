/*
 * Runs the real managers on small configs and keeps what they send out for a test to inspect.
 * SetUp clears the state shared across the process and installs a new RecordingAdapter in the
 * bridge. A test then builds configs with the Make functions, passes them to CreateManagers, and
 * reads the outcome from the recorder, the managers or the store. The fixture remembers those
 * configs, so Restart can build the same managers again on the reopened file.
 */
#pragma once
// Shared by the economy tests: a headless runtime with a store in a temporary folder, an adapter
// that records what the game reports, small authored configs, and a "restart" that drops every
// cached value and reopens the store file, as a new launch of the game would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ShipDefinition.h"
#include "game/chests/ChestsManager.h"
#include "game/progression/XPManager.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/wallet/DataManager.h"
#include "tests/support/TestRuntime.h"

namespace econtest {

// One reported currency change, with placement and type reduced to their names. The adapter fills
// it by position, so the field order must match the braces in TrackCurrencyTransaction.
struct Transaction {
    int Amount;
    std::string Placement;
    std::string Type;
    int Currency;
    int Balance;
    std::string Level;
};

struct CustomEvent {
    std::string Name;
    game::EventProperties Data;
};

// Callbacks that it answers run inside the call itself, so tests need no frames or waiting. Calls
// with an empty body are dropped without a record.
class RecordingAdapter : public game::IPackagePelluxAdapter {
  public:
    std::vector<Transaction> transactions;
    std::vector<CustomEvent> customEvents;
    std::vector<game::EventProperties> finished;

    // Grants the reward at once and does not look at adsImplemented; that flag affects the two
    // availability queries alone.
    void ShowRewardedVideo(RewardedCallback cb, const std::string&) override {
        if (cb) cb(true);
    }
    bool AreAdsImplemented() override { return adsImplemented; }
    bool IsRewardedVideoAvailable() override { return adsImplemented; }
    void TrackCustomEvent(const std::string& name, const game::EventProperties& data) override {
        customEvents.push_back({name, data});
    }
    // Keeps the properties and drops the other arguments, so a test cannot check the result or the
    // level text through finished.
    void OnGameFinished(bool, float, const std::string&, const game::EventProperties& p) override {
        finished.push_back(p);
    }
    void OnGameStarted(const std::string&, const game::EventProperties&) override {}
    void TrackCurrencyTransaction(int amount, const game::EnumValue& placement,
                                  const game::EnumValue& type, int currency, int balance,
                                  const std::string& level) override {
        transactions.push_back({amount, placement.Name, type.Name, currency, balance, level});
    }
    void SubscribeOnRewardedVideoLoaded(int, LoadedCallback) override {}
    void UnSubscribeOnRewardedVideoLoaded(int) override {}
    void ShowGDPRSettings(Callback) override {}
    // Initialisation counts as already finished, so the subscriber is called before this returns
    // and there is nothing to unsubscribe later.
    void SubscribeOnInitFinishedEvent(int, Callback cb) override {
        if (cb) cb();
    }
    void UnSubscribeOnInitFinishedEvent(int) override {}
    void EnablePremium() override {}
    bool IsPremium() override { return false; }
    void OnIAPPurchase(const std::string&, int, const std::string&, const std::string&) override {}

    // Returns matches in the order they were recorded. The pointers lead into customEvents, and
    // recording another event may move its elements, so use them before that happens.
    std::vector<const CustomEvent*> Events(const std::string& name) const {
        std::vector<const CustomEvent*> out;
        for (auto& e : customEvents) {
            if (e.Name == name) out.push_back(&e);
        }
        return out;
    }
    bool adsImplemented = false;
};

inline std::shared_ptr<game::ShipDefinition> MakeCard(const std::string& id,
                                                      game::Rarity rarity = game::Rarity::Common,
                                                      bool isDefault = false, int minLevel = 0) {
    auto card = std::make_shared<game::ShipDefinition>();
    card->ID = id;
    card->Name = id;
    card->Rarity = rarity;
    card->IsDefault = isDefault;
    card->SetMinLevelRequired(minLevel);
    return card;
}

// A small economy: costs 10, 20, 30, ...; cards 2, 4, 6, ...; XP 5, 6, 7, ...
inline std::shared_ptr<game::DeckGlobalConfig> MakeDeck(
    std::vector<std::shared_ptr<game::ShipDefinition>> cards, int maxLevel = 5,
    std::vector<int> startLevels = {0}) {
    auto deck = std::make_shared<game::DeckGlobalConfig>();
    // Copies the pointers and not the cards, so the deck and the test share the same ship
    // definitions.
    deck->_configs.assign(cards.begin(), cards.end());
    deck->MaxLevel = maxLevel;
    // Each table gets maxLevel entries. With the default 5 the costs run from 10 to 50, the cards
    // from 2 to 10 and the XP from 5 to 9.
    for (int i = 0; i < maxLevel; ++i) {
        deck->_levelsCost.push_back(10 * (i + 1));
        deck->_levelsCards.push_back(2 * (i + 1));
        deck->_levelsXPGiven.push_back(5 + i);
    }
    deck->_startLevelPerRarity = std::move(startLevels);
    return deck;
}

inline std::shared_ptr<game::XPGlobalConfig> MakeXP(std::vector<int> thresholds) {
    auto xp = std::make_shared<game::XPGlobalConfig>();
    xp->_xpForNextLevel = std::move(thresholds);
    return xp;
}

// The first chest given doubles as the default one, and an empty list leaves the default null.
inline std::shared_ptr<game::ChestsGlobalConfig> MakeChests(
    std::vector<std::shared_ptr<game::ChestConfig>> chests, float upgradePercent = 0) {
    auto global = std::make_shared<game::ChestsGlobalConfig>();
    global->SoftConfig = std::make_shared<game::SoftItemConfig>();
    global->SoftConfig->ID = "soft";
    global->HardConfig = std::make_shared<game::HardItemConfig>();
    global->HardConfig->ID = "hard";
    global->_configs = chests;
    global->_defaultChest = chests.empty() ? nullptr : chests.front();
    global->_lootUpgradePercent = upgradePercent;
    return global;
}

class EconomyTest : public ::testing::Test {
  protected:
    // The bridge is shut down before Init so that an adapter left by an earlier test is not kept.
    // The runtime is a member and therefore already exists here.
    void SetUp() override {
        game::DataManager::Reset();
        game::DeckManager::ResetProcessState();
        game::KorvanPackagesPelluxBridge::Shutdown();
        recorder = std::make_shared<RecordingAdapter>();
        game::KorvanPackagesPelluxBridge::Init(recorder);
    }
    // Managers go first, while the bridge and the cached data they may use are still in place.
    void TearDown() override {
        DestroyManagers();
        game::KorvanPackagesPelluxBridge::Shutdown();
        game::DataManager::Reset();
    }

    eng::PreferencesStore& Store() { return eng::PreferencesStore::Get(); }

    // Creates the long-lived managers on one object each, as start-up does.
    void CreateManagers(std::shared_ptr<game::DeckGlobalConfig> deckConfig,
                        std::shared_ptr<game::ChestsGlobalConfig> chestsConfig = nullptr,
                        std::shared_ptr<game::XPGlobalConfig> xpConfig = nullptr) {
        // Null configs are remembered too: a manager left out here is also left out after Restart.
        deckConfig_ = deckConfig;
        chestsConfig_ = chestsConfig;
        xpConfig_ = xpConfig;
        if (deckConfig) {
            deckObject = eng::GameObject::Create("DeckManager");
            deck = deckObject->AddComponent<game::DeckManager>(deckConfig);
        }
        if (chestsConfig) {
            chestsObject = eng::GameObject::Create("ChestsManager");
            chests = chestsObject->AddComponent<game::ChestsManager>(chestsConfig);
        }
        if (xpConfig) {
            xpObject = eng::GameObject::Create("XPManager");
            xp = xpObject->AddComponent<game::XPManager>(xpConfig);
        }
    }

    // Works through pointers to the fields so that each one is cleared along with its object. Null
    // entries are skipped, so it can run twice or with no managers made. Destruction is immediate
    // because Restart creates replacements straight away.
    void DestroyManagers() {
        for (auto** object : {&deckObject, &chestsObject, &xpObject}) {
            if (*object) eng::World::DestroyImmediate(*object);
            *object = nullptr;
        }
        deck = nullptr;
        chests = nullptr;
        xp = nullptr;
    }

    // A new launch: nothing cached survives, only what reached the store file.
    void Restart() {
        // The order matters: managers and caches go before the store closes, and new managers come
        // after it opens, so they read from the file. The recorder and bridge are left alone, so
        // earlier reports stay in the recorder.
        DestroyManagers();
        game::DataManager::Reset();
        game::DeckManager::ResetProcessState();
        eng::PreferencesStore::Close();
        // A failed assertion leaves Restart but not the calling test, which would go on with null
        // managers.
        ASSERT_TRUE(eng::PreferencesStore::Open(eng::Runtime::StoreFile(runtime.dataDir())));
        CreateManagers(deckConfig_, chestsConfig_, xpConfig_);
    }

    // Declared first among the members, so it is destroyed last, after the recorder and configs
    // have been released.
    test::TestRuntime runtime;
    std::shared_ptr<RecordingAdapter> recorder;
    // The fixture holds plain pointers to these objects and their components; DestroyManagers is
    // what ends them and resets the pointers.
    eng::GameObject* deckObject = nullptr;
    eng::GameObject* chestsObject = nullptr;
    eng::GameObject* xpObject = nullptr;
    game::DeckManager* deck = nullptr;
    game::ChestsManager* chests = nullptr;
    game::XPManager* xp = nullptr;

  private:
    std::shared_ptr<game::DeckGlobalConfig> deckConfig_;
    std::shared_ptr<game::ChestsGlobalConfig> chestsConfig_;
    std::shared_ptr<game::XPGlobalConfig> xpConfig_;
};

}  // namespace econtest
