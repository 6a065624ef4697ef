// Whole matches played by the autoplay bot while the disk is full (from the middle of a run, or
// from start-up, before the store file could even be created): once the disk takes writes again,
// the saved plays, win score and coins are exactly those of the matches played, in the game and
// in the file, and the log said once that saving failed and once that it works again.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/wallet/DataManager.h"
#include "tests/support/AutoplaySession.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::EndGameResults;

struct DiskPlan {
    const char* name;
    bool fullAtStartUp;  // the store file cannot even be created
    int fullAfterMatch;  // the disk fills once this many matches are booked (-1: never)
    int recoverAfterMatch;
    int matches;
};

void PrintTo(const DiskPlan& plan, std::ostream* os) {
    *os << plan.name;
}

// What the file holds, read past the game's store.
int OnDisk(const std::filesystem::path& file, const char* key) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement get(db, "SELECT value FROM prefs WHERE key = ?");
    get.bind(1, key);
    return get.executeStep() ? get.getColumn(0).getInt() : 0;
}

int CountContaining(const eng::LogCapture& log, eng::LogLevel level, const std::string& text) {
    int n = 0;
    for (const auto& message : log.Messages(level)) n += message.find(text) != std::string::npos;
    return n;
}

class MatchesThroughAFullDisk : public ::testing::TestWithParam<DiskPlan> {
  protected:
    void TearDown() override {
        disk_.Recover();
        runtime_.reset();  // before the session ends, so the battle goes with its settings
    }

    test::AutoplaySession session_;
    test::FaultyDisk disk_;
    std::optional<test::TestRuntime> runtime_;
};

TEST_P(MatchesThroughAFullDisk, PlaysWinsAndCoinsAgreeWithTheMatchesPlayed) {
    const DiskPlan& plan = GetParam();
    eng::LogCapture log;
    if (plan.fullAtStartUp) {
        disk_.RefuseNewFiles();
        disk_.FailWritesAfter(0);
    }
    runtime_.emplace(21);
    auto& store = eng::PreferencesStore::Get();
    const std::filesystem::path file = eng::Runtime::StoreFile(runtime_->dataDir());
    EXPECT_EQ(store.mode(), plan.fullAtStartUp ? eng::PreferencesStore::Mode::WaitingForFile
                                               : eng::PreferencesStore::Mode::File);
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("SampleScene"));

    int victoryCoins = 0, defeatCoins = 0;
    for (int booked = 1; booked <= plan.matches; ++booked) {
        ASSERT_TRUE(runtime_->RunUntil(
            [&] {
                if (auto* end = EndGameResults::Instance()) {
                    victoryCoins = end->maxCoinsOnVictory;
                    defeatCoins = end->maxCoinsOnDefeat;
                }
                return store.GetInt(EndGameResults::kTotalPlaysKey, 0) == booked;
            },
            3600))
            << "match " << booked << " was never booked";
        if (booked == plan.fullAfterMatch) disk_.FailWritesAfter(2000);
        if (booked == plan.recoverAfterMatch) disk_.Recover();
    }
    EXPECT_GT(disk_.refused(), 0) << "the disk never refused anything";

    const int wins = CountContaining(log, eng::LogLevel::Info, "[EndGameResults] Player victory: ");
    const int losses = log.Count("[EndGameResults] Player defeated");
    ASSERT_EQ(wins + losses, plan.matches);
    const int winScore = 3 * wins + losses;
    const int coins = victoryCoins * wins + defeatCoins * losses;

    // What the game reads.
    EXPECT_EQ(store.GetInt(EndGameResults::kTotalPlaysKey, 0), plan.matches);
    EXPECT_EQ(store.GetInt(EndGameResults::kTotalWinsKey, 0), winScore);
    EXPECT_EQ(game::DataManager::Soft(), coins);
    EXPECT_EQ(store.GetInt(game::DataManager::kSoftKey, 0), coins);

    // What the file holds once the disk has taken it.
    store.Flush();
    ASSERT_EQ(store.mode(), eng::PreferencesStore::Mode::File);
    EXPECT_FALSE(store.hasUnsavedWrites());
    EXPECT_EQ(OnDisk(file, EndGameResults::kTotalPlaysKey), plan.matches);
    EXPECT_EQ(OnDisk(file, EndGameResults::kTotalWinsKey), winScore);
    EXPECT_EQ(OnDisk(file, game::DataManager::kSoftKey), coins);

    const auto errors = log.Messages(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "one line when saving fails, not one a frame";
    EXPECT_NE(errors[0].find("[PreferencesStore]"), std::string::npos) << errors[0];
    EXPECT_EQ(CountContaining(log, eng::LogLevel::Info, "works again"), 1);
}

INSTANTIATE_TEST_SUITE_P(, MatchesThroughAFullDisk,
                         ::testing::Values(DiskPlan{"FullFromTheSecondMatch", false, 1, 3, 4},
                                           DiskPlan{"FullAtStartUp", true, -1, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
