/*
 * Checks how balances, spent totals and settings pass between DataManager's cache, the preferences
 * store and the analytics adapter. AddSoft and AddHard limit a change to what the balance can
 * take, tell the listeners and then report the amount really applied, and the tests look at each
 * of these ends. The recorder that receives the reports is new for every test. Restarts and store
 * switches then show which values came from disk and which from the cache.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/wallet/AnalyticsHelper.h"
#include "game/wallet/DataManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using econtest::EconomyTest;
using game::DataManager;
using Type = game::AnalyticsHelper::CurrencyTransactionType;
using Item = game::KorvanPackagesPelluxBridge::ItemTypeBridge;

class DataManagerTest : public EconomyTest {};

// Reading must not create keys, and that includes the generated player name: it stays out of the
// store until something sets it.
TEST_F(DataManagerTest, FreshInstallReadsDefaultsWithoutWriting) {
    EXPECT_EQ(DataManager::Soft(), 0);
    EXPECT_EQ(DataManager::Hard(), 0);
    EXPECT_EQ(DataManager::PlayerLevel().Value(), 0);
    EXPECT_EQ(DataManager::GameplayLevel().Value(), 0);
    EXPECT_TRUE(DataManager::EnableMusic().Value());
    EXPECT_TRUE(DataManager::EnableSFX().Value());
    EXPECT_TRUE(DataManager::EnableHaptic().Value());
    const std::string pseudo = DataManager::Pseudo().Value();
    // Searching from position 0 makes this a starts-with test. It is an assertion because the next
    // line cuts off those 7 characters and parses the rest as a number.
    ASSERT_EQ(pseudo.rfind("Player#", 0), 0u);
    const int number = std::stoi(pseudo.substr(7));
    EXPECT_GE(number, 10);
    EXPECT_LE(number, 9998);
    for (const char* key : {"OB_Cur_Soft", "OB_Cur_Hard", "OB_PlayerLevel", "OB_GameplayLevel",
                            "OB_EnableMusic", "OB_EnableSFX", "OB_EnableHaptic", "OB_PlayerPseudo"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
}

// Spending 80 from a balance of 50 is cut to -50: the balance stops at 0, and both the report and
// the spent total carry -50. Spent totals are kept as negative numbers.
TEST_F(DataManagerTest, OverspendTakesTheWholeBalanceAndReportsWhatWasTaken) {
    DataManager::AddSoft(50, "Victory", Type::Gameplay);
    // Drops the report of the 50 earned, so the single transaction expected below is the spending.
    recorder->transactions.clear();
    int changed = 0;
    eng::Subscription sub(DataManager::OnSoftChanged, [&] {
        ++changed;
        EXPECT_EQ(DataManager::Soft(), 0);            // listeners see the new balance
        EXPECT_TRUE(recorder->transactions.empty());  // and run before the report
    });
    DataManager::AddSoft(-80, "CardUpgrade", Type::Gameplay);
    EXPECT_EQ(DataManager::Soft(), 0);
    EXPECT_EQ(DataManager::SpentSoft().Value(), -50);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(recorder->transactions.size(), 1u);
    const auto& t = recorder->transactions[0];
    EXPECT_EQ(t.Amount, -50);
    EXPECT_EQ(t.Balance, 0);
    EXPECT_EQ(t.Placement, "CardUpgrade");
    EXPECT_EQ(t.Type, "Gameplay");
    EXPECT_EQ(t.Currency, static_cast<int>(Item::soft_currency));
    EXPECT_EQ(t.Level, "0");
}

// A change of 0 takes no shortcut: it still writes the key, runs the listener once and sends a
// report, while the spent total stays at 0.
TEST_F(DataManagerTest, ZeroChangeIsStoredAnnouncedAndReported) {
    int changed = 0;
    eng::Subscription sub(DataManager::OnHardChanged, [&] { ++changed; });
    DataManager::AddHard(0, "Shop", Type::IAP);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(Store().HasKey("OB_Cur_Hard"));
    ASSERT_EQ(recorder->transactions.size(), 1u);
    EXPECT_EQ(recorder->transactions[0].Amount, 0);
    EXPECT_EQ(recorder->transactions[0].Type, "IAP");
    EXPECT_EQ(DataManager::SpentHard().Value(), 0);
}

// A match is reported in the listed spelling, so victory becomes Victory. An unknown text is
// logged and reported as Default.
TEST_F(DataManagerTest, PlacementTextIsMatchedIgnoringCase) {
    eng::LogCapture log;
    DataManager::AddSoft(5, "victory", Type::Gameplay);
    DataManager::AddSoft(5, "ChestInfoPopup", Type::RV);
    DataManager::AddSoft(5, "Bogus", Type::Gameplay);
    ASSERT_EQ(recorder->transactions.size(), 3u);
    EXPECT_EQ(recorder->transactions[0].Placement, "Victory");
    EXPECT_EQ(recorder->transactions[1].Placement, "ChestInfoPopup");
    EXPECT_EQ(recorder->transactions[2].Placement, "Default");
    EXPECT_TRUE(log.Contains("string Bogus doesn't exist in Placement list"));
    EXPECT_EQ(DataManager::Soft(), 15);  // the change happened all the same
}

TEST_F(DataManagerTest, HugeEarnSaturatesInsteadOfWrapping) {
    // Written straight to the store, which works because SetUp has cleared the cache and nothing
    // has read the balance yet.
    Store().SetInt("OB_Cur_Soft", std::numeric_limits<int>::max() - 5);
    DataManager::AddSoft(100, "Shop", Type::IAP);
    EXPECT_EQ(DataManager::Soft(), std::numeric_limits<int>::max());
    EXPECT_EQ(recorder->transactions.back().Amount, 5);
    // The balance is 2147483647 and the change -2147483648, which would end at -1. It stops at 0
    // instead, so 2147483647 is taken and the spent total still fits an int.
    DataManager::AddSoft(std::numeric_limits<int>::min(), "Shop", Type::IAP);
    EXPECT_EQ(DataManager::Soft(), 0);
    EXPECT_EQ(DataManager::SpentSoft().Value(), -std::numeric_limits<int>::max());
}

TEST_F(DataManagerTest, BalancesAndSpentTotalsSurviveARestart) {
    DataManager::AddHard(30, "Shop", Type::IAP);
    DataManager::AddHard(-12, "ChestInfoPopup", Type::Gameplay);
    DataManager::PlayerLevel().SetValue(3);
    DataManager::EnableMusic().SetValue(false);
    DataManager::Pseudo().SetValue("Captain");
    // From here on the values can come from the store file alone: 30 - 12 gives the 18 read back.
    Restart();
    EXPECT_EQ(DataManager::Hard(), 18);
    EXPECT_EQ(DataManager::SpentHard().Value(), -12);
    EXPECT_EQ(DataManager::PlayerLevel().Value(), 3);
    EXPECT_FALSE(DataManager::EnableMusic().Value());
    EXPECT_EQ(DataManager::Pseudo().Value(), "Captain");
}

// A second run in the same process (a benchmark, a test) opens another save: what was cached
// from the first must neither show there nor be written into it.
TEST_F(DataManagerTest, AnotherStoreReadsItsOwnValuesNotTheCachedOnes) {
    DataManager::AddSoft(50, "Victory", Type::Gameplay);
    DataManager::Pseudo().SetValue("Captain");
    const auto first = eng::Runtime::StoreFile(runtime.dataDir());
    const auto other = runtime.dataDir() / "other" / "progress.db";

    // The store is switched without DataManager::Reset, so the cache has to notice the change by
    // itself. A stale one would still show 50.
    ASSERT_TRUE(eng::PreferencesStore::Open(other));
    EXPECT_EQ(DataManager::Soft(), 0);
    EXPECT_NE(DataManager::Pseudo().Value(), "Captain");
    DataManager::AddSoft(7, "Victory", Type::Gameplay);
    EXPECT_EQ(DataManager::Soft(), 7);

    ASSERT_TRUE(eng::PreferencesStore::Open(first));
    // A leak from the other store would show here as 7 or 57.
    EXPECT_EQ(DataManager::Soft(), 50);
    EXPECT_EQ(DataManager::Pseudo().Value(), "Captain");
}

TEST_F(DataManagerTest, GameFinishedCarriesTheEconomyAndListenerEntries) {
    DataManager::AddSoft(40, "Victory", Type::Gameplay);
    DataManager::AddSoft(-15, "CardUpgrade", Type::Gameplay);
    DataManager::PlayerLevel().SetValue(2);
    eng::Subscription sub(game::AnalyticsHelper::GameFinishedEvent,
                          [](game::EventProperties& p) { p["extra"] = "x"; });
    game::AnalyticsHelper::OnGameFinished(true, 7);
    ASSERT_EQ(recorder->finished.size(), 1u);
    const auto& p = recorder->finished[0];
    std::vector<std::string> keys;
    for (auto& [key, value] : p.items()) keys.push_back(key);
    // Comparing the lists also fixes the order: the economy entries come first and the listener's
    // entry is added after them.
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "player_level", "soft", "hard",
                                              "spentSoft", "spentHard", "extra"}));
    EXPECT_EQ(p["player_level"], 2);
    EXPECT_EQ(p["soft"], 25);
    EXPECT_EQ(p["spentSoft"], -15);

    eng::LogCapture log;
    // The first listener is still subscribed, so this event holds 6 economy entries, extra and 30
    // more, 37 in all. The excess leads to a warning and drops nothing that would stop the send.
    eng::Subscription many(game::AnalyticsHelper::GameFinishedEvent, [](game::EventProperties& p) {
        for (int i = 0; i < 30; ++i) p["k" + std::to_string(i)] = i;
    });
    game::AnalyticsHelper::OnGameFinished(false, 0);
    EXPECT_TRUE(log.Contains("Too much parameters in GameFinished event !"));
    EXPECT_EQ(recorder->finished.size(), 2u);  // sent anyway
}

}  // namespace
