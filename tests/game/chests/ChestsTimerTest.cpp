#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/chests/ChestClock.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestsTimerEvents.h"
#include "tests/game/chests/ChestTimerTestSupport.h"

namespace {

using chesttest::TimerTest;
using game::ChestsTimerManager;
using game::ChestsTimerSave;
using State = game::ChestsTimerManager::SlotState;

TEST_F(TimerTest, CollectingFillsTheFirstEmptySlotAndWalksTheCycles) {
    std::vector<int> announced;
    eng::Subscription sub(game::ChestsTimerEvents::OnChestLoot,
                          [&](int slot) { announced.push_back(slot); });

    for (int i = 0; i < 4; ++i) ASSERT_TRUE(timers->CollectNewChest());
    // gift, wood from the initial cycle, then the recurring cycle from its first entry.
    EXPECT_EQ((std::vector<std::string>{SlotId(0), SlotId(1), SlotId(2), SlotId(3)}),
              (std::vector<std::string>{"gift", "wood", "iron", "gold"}));
    EXPECT_FALSE(timers->Save().IsInInitialCycle());
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, 3}));

    // Full: nothing changes and the next chest of the cycle is still the same one.
    EXPECT_FALSE(timers->CollectNewChest());
    EXPECT_FALSE(timers->CollectNewChest());
    EXPECT_EQ(timers->GetNextChestConfig()->ID, "wood");
    EXPECT_EQ(announced.size(), 4u);

    // Emptying slot 0 (the gift is ready at once) lets the held chest in, in that slot.
    timers->OpenChestIndex(0, 0);
    ASSERT_TRUE(timers->CollectNewChest());
    EXPECT_EQ(SlotId(0), "wood");
    // The recurring cycle wraps round to its start.
    EXPECT_EQ(timers->GetNextChestConfig()->ID, "iron");

    // The cycle position survives a restart.
    RestartGame();
    EXPECT_EQ(timers->GetNextChestConfig()->ID, "iron");
    EXPECT_EQ(SlotId(3), "gold");
}

TEST_F(TimerTest, ChestWithoutDurationIsReadyAtOnceAndOpensWithoutATimer) {
    std::vector<size_t> opened;
    eng::Subscription sub(game::ChestEvents::OnChestOpened,
                          [&](const std::vector<game::ChestLoot>& loots, std::function<void()>) {
                              opened.push_back(loots.size());
                          });
    ASSERT_TRUE(timers->CollectNewChest());  // gift
    EXPECT_EQ(timers->GetSlotState(0), State::Ready);
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);

    const int coins = game::DataManager::Soft();
    timers->OpenChestIndex(0, 0);
    EXPECT_EQ(timers->GetSlotState(0), State::Empty);
    EXPECT_EQ(opened, (std::vector<size_t>{1}));
    EXPECT_GE(game::DataManager::Soft() - coins, 20);  // granted by the opening

    eng::LogCapture log;
    timers->OpenChestIndex(0, 0);
    EXPECT_TRUE(log.Contains("trying to open not ready chest"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TimerTest, OneUnlockAtATimeOnTheWallClock) {
    timers->CollectNewChest();  // gift, slot 0
    timers->CollectNewChest();  // wood 180 min, slot 1
    timers->CollectNewChest();  // iron 90 min, slot 2
    std::vector<int> started;
    eng::Subscription sub(game::ChestsTimerEvents::OnChestTimerStart,
                          [&](int slot) { started.push_back(slot); });

    timers->StartChestTimer(1);
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);
    EXPECT_EQ(LeftSeconds(), 180 * 60);

    eng::LogCapture log;
    timers->StartChestTimer(2);
    EXPECT_TRUE(log.Contains("another chest is unlocking"));
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);
    EXPECT_EQ(timers->GetSlotState(2), State::Waiting);
    EXPECT_EQ(started, (std::vector<int>{1}));

    // A locked chest cannot be opened.
    timers->OpenChestIndex(1, 0);
    EXPECT_TRUE(log.Contains("trying to open not ready chest"));
    EXPECT_EQ(SlotId(1), "wood");

    clock.AdvanceMinutes(179);
    runtime.Step();
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);
    EXPECT_EQ(LeftSeconds(), 60);
    clock.AdvanceMinutes(1);
    runtime.Step();
    EXPECT_EQ(timers->GetSlotState(1), State::Ready);
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);
    EXPECT_EQ(LeftSeconds(), 0);

    // The row is free again for the next unlock.
    timers->StartChestTimer(2);
    EXPECT_EQ(timers->GetSlotState(2), State::Unlocking);
    log.Clear();
    timers->StartChestTimer(9);
    EXPECT_TRUE(log.Contains("another chest is unlocking"));
}

TEST_F(TimerTest, OutOfRangeUnlockIsRefused) {
    eng::LogCapture log;
    timers->StartChestTimer(4);
    EXPECT_TRUE(log.Contains("trying to unlock wrong index"));
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);
}

TEST_F(TimerTest, UnlockFinishedWhileClosedIsReadyOnTheFirstFrame) {
    timers->CollectNewChest();
    timers->CollectNewChest();  // wood in slot 1
    timers->StartChestTimer(1);
    clock.AdvanceMinutes(30);
    RestartGame();
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);
    EXPECT_EQ(LeftSeconds(), 150 * 60);  // the time ran on while the game was closed

    DestroyTimers();
    clock.AdvanceMinutes(200);
    RestartGame();
    // Ready before any frame has run, so the first frame already shows it.
    EXPECT_EQ(timers->GetSlotState(1), State::Ready);
    RestartGame();
    EXPECT_EQ(timers->GetSlotState(1), State::Ready);
}

TEST_F(TimerTest, GemPriceIsTheTimeLeftRoundedUp) {
    timers->CollectNewChest();  // gift
    timers->CollectNewChest();  // wood 180
    timers->CollectNewChest();  // iron 90
    struct Case {
        double minutesPassed;  // since the start of iron's 90-minute unlock
        int price;
    };
    const int64_t start = clock.now;
    for (const Case& c : {Case{0, 15}, Case{29, 11}, Case{30, 10}, Case{89.5, 1}, Case{95, 0}}) {
        clock.now = start;
        timers->StartChestTimer(2);
        clock.AdvanceMinutes(c.minutesPassed);
        EXPECT_EQ(timers->GetHardPriceForIndex(2), c.price) << c.minutesPassed << " min passed";
        timers->SetChestUnlocked(2, false);  // ends the unlock; the slot waits again
    }
    // A waiting chest costs its whole duration; empty and outside slots cost nothing.
    EXPECT_EQ(timers->GetHardPriceForIndex(1), 30);
    EXPECT_EQ(timers->GetHardPriceForIndex(3), 0);
    EXPECT_EQ(timers->GetHardPriceForIndex(4), 0);
    EXPECT_EQ(timers->GetHardPriceForIndex(-1), 0);
}

TEST(ChestTimerTextTest, SingleAndDoubleValueTexts) {
    using std::chrono::seconds;
    struct Case {
        int64_t seconds;
        const char* single;
        const char* twoValues;
    };
    const Case cases[] = {
        {59, "59s", "59s"},
        {60, "1min", "1min 00s"},
        {61 * 60 + 7, "1h", "1h 01min"},
        {60 * 60, "1h", "1h 00min"},
        {65 * 60, "1h", "1h 05min"},
        {90 * 60, "1h", "1h 30min"},
        {24 * 3600, "1d", "1d 00h"},
        {36 * 3600, "1d", "1d 12h"},
        {51 * 3600 + 59 * 60, "2d", "2d 03h"},
        {0, "0s", "0s"},
        {-90, "0s", "0s"},  // never a negative countdown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChestsTimerManager::SingleValueTimerString(seconds(c.seconds)), c.single)
            << c.seconds;
        EXPECT_EQ(ChestsTimerManager::DoubleValueTimerString(seconds(c.seconds)), c.twoValues)
            << c.seconds;
    }
    // Minutes values, as the chest durations are authored.
    EXPECT_EQ(ChestsTimerManager::SingleValueTimerString(90.0f), "1h");
    EXPECT_EQ(ChestsTimerManager::DoubleValueTimerString(1440.0f), "1d 00h");
    EXPECT_EQ(ChestsTimerManager::DoubleValueTimerString(0.5f), "30s");
    EXPECT_EQ(ChestsTimerManager::DoubleValueTimerString(65.0f), "1h 05min");
}

TEST(ChestTimerDateTest, StoredDateIsTheUtcInstantInTicksMarkedLocal) {
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01; bit 63 makes the text negative.
    EXPECT_EQ(ChestsTimerSave::DateToText(0), "-8602016068854775808");
    EXPECT_EQ(ChestsTimerSave::TextToDate("-8602016068854775808"), 0);
    for (int64_t t : {int64_t{0}, int64_t{1'800'000'000}, int64_t{-86'400}, int64_t{4'102'444'800}})
        EXPECT_EQ(ChestsTimerSave::TextToDate(ChestsTimerSave::DateToText(t)), t) << t;
    // Written without the local mark (a plain tick count) it is the same instant.
    EXPECT_EQ(ChestsTimerSave::TextToDate("621355968000000000"), 0);
    for (const char* bad : {"", "abc", "12x", " 5", "99999999999999999999"})
        EXPECT_FALSE(ChestsTimerSave::TextToDate(bad).has_value()) << bad;
}

TEST_F(TimerTest, ClockSetBackOrForwardOrAnotherTimeZone) {
    timers->CollectNewChest();
    timers->CollectNewChest();  // wood 180 in slot 1
    timers->StartChestTimer(1);
    clock.AdvanceMinutes(60);
    ASSERT_EQ(LeftSeconds(), 120 * 60);

    // Another time zone (or daylight saving) on the device moves no timer.
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "Pacific/Kiritimati", 1);
    tzset();
    RestartGame();
    EXPECT_EQ(LeftSeconds(), 120 * 60);
    setenv("TZ", "America/St_Johns", 1);
    tzset();
    RestartGame();
    EXPECT_EQ(LeftSeconds(), 120 * 60);
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // The clock set back a day: the wait never grows past the chest's duration, nor goes negative,
    // and the unlock restarts from the new time instead of freezing for a day.
    clock.AdvanceMinutes(-24 * 60);
    EXPECT_LE(LeftSeconds(), 180 * 60);
    EXPECT_GT(LeftSeconds(), 0);
    runtime.Step();
    EXPECT_EQ(LeftSeconds(), 180 * 60);
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);
    clock.AdvanceMinutes(10);
    EXPECT_EQ(LeftSeconds(), 170 * 60);
    // Set back while the game was closed: the same at the first frame.
    DestroyTimers();
    clock.AdvanceMinutes(-600);
    RestartGame();
    EXPECT_EQ(LeftSeconds(), 180 * 60);

    // Set forward past the end: the unlock is finished.
    clock.AdvanceMinutes(3 * 24 * 60);
    runtime.Step();
    EXPECT_EQ(timers->GetSlotState(1), State::Ready);
    EXPECT_EQ(LeftSeconds(), 0);
}

TEST_F(TimerTest, DamagedStoredSlotsAreRepairedAtLoadWithoutWritingBack) {
    DestroyTimers();
    auto& store = Store();
    store.SetString(ChestsTimerSave::ChestIdKey(0), "WOOD");  // letter case is ignored
    store.SetInt(ChestsTimerSave::ChestUnlockedKey(0), 1);
    store.SetString(ChestsTimerSave::ChestIdKey(1), "dragon");  // no such chest
    store.SetInt(ChestsTimerSave::ChestUnlockedKey(1), 1);
    store.SetInt(ChestsTimerSave::ChestUnlockedKey(2), 1);  // ready flag on an empty slot
    store.SetInt(ChestsTimerSave::kUnlockIndexKey, 1);      // unlocking an empty slot
    store.SetInt(ChestsTimerSave::kCycleIndexKey, 99);
    store.SetString(ChestsTimerSave::kDateKey, "yesterday");
    CreateTimers();

    EXPECT_EQ(timers->GetSlotState(0), State::Ready);
    EXPECT_EQ(timers->GetCollectedChest(0), chestKinds[0]);
    EXPECT_EQ(timers->GetSlotState(1), State::Empty);
    EXPECT_EQ(timers->GetSlotState(2), State::Empty);
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);
    EXPECT_EQ(timers->Save().CurrentCycleIdx(), 0);
    EXPECT_EQ(timers->Save().UnlockStartDate(), clock.now);
    // Loading repairs in memory only.
    EXPECT_EQ(store.GetString(ChestsTimerSave::ChestIdKey(1)), "dragon");
    EXPECT_EQ(store.GetInt(ChestsTimerSave::kCycleIndexKey), 99);

    // An unlock index beyond the slots, and a cycle index past the recurring cycle's end.
    DestroyTimers();
    store.SetInt(ChestsTimerSave::kUnlockIndexKey, 7);
    store.SetInt(ChestsTimerSave::kInInitialCycleKey, 0);
    store.SetInt(ChestsTimerSave::kCycleIndexKey, 3);
    CreateTimers();
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);
    EXPECT_EQ(timers->GetNextChestConfig()->ID, "iron");
}

TEST_F(TimerTest, UnknownCycleEntriesBecomeTheDefaultChest) {
    DestroyTimers();
    timerConfig->_initialCycle = {"", "Iron", "dragon"};
    eng::LogCapture log;
    CreateTimers();
    EXPECT_TRUE(log.Contains("chest  not found in chestsGlobalConfig"));
    EXPECT_TRUE(log.Contains("chest dragon not found in chestsGlobalConfig"));
    ASSERT_EQ(timerConfig->InitialCycle.size(), 3u);
    EXPECT_EQ(timerConfig->InitialCycle[0], chestKinds[0]);  // the default chest
    EXPECT_EQ(timerConfig->InitialCycle[1], chestKinds[1]);
    EXPECT_EQ(timerConfig->InitialCycle[2], chestKinds[0]);
}

// Reads a key straight from the store file, through a connection of its own, as a new launch
// after a crash would see it.
int CommittedInt(const std::filesystem::path& file, const std::string& key, int fallback) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT value FROM prefs WHERE key = ?1");
    query.bind(1, key);
    return query.executeStep() ? query.getColumn(0).getInt() : fallback;
}
std::string CommittedText(const std::filesystem::path& file, const std::string& key) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT value FROM prefs WHERE key = ?1");
    query.bind(1, key);
    return query.executeStep() ? query.getColumn(0).getString() : std::string();
}

TEST_F(TimerTest, GemsPayAndOpenTheChestInOneStoreCommit) {
    game::ChestsManager::EarnHard(40, "Test",
                                  game::ChestsManager::CurrencyTransactionType::Gameplay);
    timers->CollectNewChest();
    timers->CollectNewChest();  // wood 180: 30 gems
    timers->CollectNewChest();  // iron 90: 15 gems
    timers->StartChestTimer(2);
    clock.AdvanceMinutes(30);  // iron: 60 min left, 10 gems
    Store().Flush();
    const auto file = eng::Runtime::StoreFile(runtime.dataDir());
    const std::string woodKey = ChestsTimerSave::ChestIdKey(1);

    // Not enough gems for the waiting wood chest (30) after paying for iron.
    EXPECT_TRUE(timers->FinishWithHardCurrency(2));
    EXPECT_EQ(game::DataManager::Hard(), 30);
    EXPECT_EQ(timers->GetSlotState(2), State::Empty);
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);
    int paid = 0;
    for (const auto& t : video->transactions) {
        if (t.Placement == "ChestInfoPopup") paid += t.Amount;
    }
    EXPECT_EQ(paid, -10);
    // Nothing of it is in the file until the frame ends, and then all of it is.
    EXPECT_EQ(CommittedInt(file, game::DataManager::kHardKey, -1), 40);
    EXPECT_EQ(CommittedText(file, ChestsTimerSave::ChestIdKey(2)), "iron");
    runtime.Step();
    EXPECT_EQ(CommittedInt(file, game::DataManager::kHardKey, -1), 30);
    EXPECT_EQ(CommittedText(file, ChestsTimerSave::ChestIdKey(2)), "");

    game::ChestsManager::SpendHard(1, "Test",
                                   game::ChestsManager::CurrencyTransactionType::Gameplay);
    EXPECT_FALSE(timers->FinishWithHardCurrency(1));  // 29 < 30
    EXPECT_EQ(game::DataManager::Hard(), 29);
    EXPECT_EQ(timers->GetSlotState(1), State::Waiting);
    // Ready chests and empty slots are not for sale.
    EXPECT_FALSE(timers->FinishWithHardCurrency(0));
    EXPECT_FALSE(timers->FinishWithHardCurrency(3));
    EXPECT_EQ(game::DataManager::Hard(), 29);
}

TEST_F(TimerTest, RewardedVideosTakeMinutesOffOrFinishShortChests) {
    timers->CollectNewChest();  // gift
    timers->CollectNewChest();  // wood 180, slot 1
    timers->CollectNewChest();  // iron 90, slot 2
    timerConfig->RecurringCycle[1] = chestKinds[3];
    timers->CollectNewChest();  // quick 20, slot 3
    ASSERT_EQ(SlotId(3), "quick");

    // Offline build: no adverts, no video offers at all.
    video->adsImplemented = false;
    timers->StartChestTimer(2);
    EXPECT_FALSE(timers->CanSpeedUpWithVideo(2));
    EXPECT_FALSE(timers->CanSpeedUpWithVideo(3));
    timers->SpeedUpWithVideo(2);
    EXPECT_TRUE(video->videoPlacements.empty());
    EXPECT_EQ(LeftSeconds(), 90 * 60);

    video->adsImplemented = true;
    EXPECT_TRUE(timers->CanSpeedUpWithVideo(2));   // unlocking
    EXPECT_TRUE(timers->CanSpeedUpWithVideo(3));   // waiting, 20 min < 30
    EXPECT_FALSE(timers->CanSpeedUpWithVideo(1));  // waiting, 180 min

    video->videoSucceeds = false;
    bool heard = true;
    timers->SpeedUpWithVideo(2, [&](bool ok) { heard = ok; });
    EXPECT_FALSE(heard);
    EXPECT_EQ(LeftSeconds(), 90 * 60);

    video->videoSucceeds = true;
    timers->SpeedUpWithVideo(2);
    EXPECT_EQ(LeftSeconds(), 60 * 60);
    timers->SpeedUpWithVideo(2);
    EXPECT_EQ(LeftSeconds(), 30 * 60);
    EXPECT_EQ(timers->GetSlotState(2), State::Unlocking);
    // Thirty minutes left: this video finishes it and the chest opens.
    timers->SpeedUpWithVideo(2);
    EXPECT_EQ(timers->GetSlotState(2), State::Empty);
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), -1);

    timers->SpeedUpWithVideo(3);  // the short waiting chest opens at once
    EXPECT_EQ(timers->GetSlotState(3), State::Empty);
    for (const auto& placement : video->videoPlacements) EXPECT_EQ(placement, "ChestFasterUnlock");
    EXPECT_EQ(video->videoPlacements.size(), 5u);
}

}  // namespace

namespace {

TEST(ChestClockTest, TheSaveFolderKeepsTheClockMovedOn) {
    test::TestRuntime runtime;
    const auto& dir = runtime.dataDir();
    EXPECT_EQ(game::ChestClock::StoredOffset(dir), 0);
    ASSERT_TRUE(game::ChestClock::Advance(dir, 180));
    ASSERT_TRUE(game::ChestClock::Advance(dir, 0.5));
    EXPECT_EQ(game::ChestClock::StoredOffset(dir), 180 * 60 + 30);

    const int64_t before = eng::WallClock::NowUtcSeconds();
    game::ChestClock::Install(dir, 60);  // a minute of wall clock per second of play
    EXPECT_GE(eng::WallClock::NowUtcSeconds() - before, 180 * 60 + 30);
    const int64_t installed = eng::WallClock::NowUtcSeconds();
    runtime.RunSeconds(10);
    EXPECT_NEAR(static_cast<double>(eng::WallClock::NowUtcSeconds() - installed), 600, 2);
    eng::WallClock::SetSource({});

    std::ofstream(dir / game::ChestClock::kOffsetFile) << "soon";
    eng::LogCapture log;
    EXPECT_EQ(game::ChestClock::StoredOffset(dir), 0);
    EXPECT_TRUE(log.ContainsSubstring("does not hold a number of seconds"));
}

}  // namespace
