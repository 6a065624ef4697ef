// A disk that refuses writes (full, failing, locked by another program), a disk that cannot even
// create the store file at start-up, a save from a newer version and a read-only place: no write
// the game made is ever lost or half-saved, and the file is never changed where it must not be.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/engine/store/StoreTestFiles.h"
#include "tests/support/FaultyDisk.h"

namespace eng {
namespace {

using ::test::FaultyDisk;
using test::ReadBytes;
using test::ScratchDir;

int CountContaining(const LogCapture& log, LogLevel level, const std::string& fragment) {
    int n = 0;
    for (const auto& message : log.Messages(level))
        n += message.find(fragment) != std::string::npos;
    return n;
}

// What the file itself holds, read past the game's store (which may be holding writes back).
std::optional<int> OnDisk(const std::filesystem::path& file, const std::string& key) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement get(db, "SELECT value FROM prefs WHERE key = ?");
    get.bind(1, key);
    if (!get.executeStep()) return std::nullopt;
    return get.getColumn(0).getInt();
}

// Several keys that must always agree, as a match's counters must.
void WriteFrame(PreferencesStore& store, int frame) {
    store.SetInt("plays", frame);
    store.SetInt("wins", frame * 3);
    store.SetString("last", "frame " + std::to_string(frame));
    if (frame % 2 == 0) {
        store.SetInt("even", frame);
    } else {
        store.DeleteKey("even");
    }
    store.EndFrame();
}

void ExpectFrame(PreferencesStore& store, int frame) {
    EXPECT_EQ(store.GetInt("plays", -1), frame);
    EXPECT_EQ(store.GetInt("wins", -1), frame * 3);
    EXPECT_EQ(store.GetString("last"), "frame " + std::to_string(frame));
    EXPECT_EQ(store.HasKey("even"), frame % 2 == 0);
}

class PreferencesStoreFaults : public ::testing::Test {
  protected:
    void SetUp() override { PreferencesStore::Close(); }
    void TearDown() override {
        disk_.Recover();
        PreferencesStore::Close();
    }

    FaultyDisk disk_;
    ScratchDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.db";
};

struct Refusal {
    const char* name;
    // Makes the disk refuse writes; returns what makes it take them again.
    std::function<std::function<void()>(FaultyDisk&, const std::filesystem::path&)> start;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class RefusingDisk : public PreferencesStoreFaults,
                     public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusingDisk, WritesWaitInMemoryAndLandWholeWhenTheDiskTakesThemAgain) {
    ASSERT_TRUE(PreferencesStore::Open(file_));
    auto& store = PreferencesStore::Get();
    WriteFrame(store, 1);
    store.Flush();

    LogCapture log;
    std::function<void()> recover = GetParam().start(disk_, file_);
    for (int frame = 2; frame <= 12; ++frame) {
        WriteFrame(store, frame);
        ExpectFrame(store, frame);  // reads see what the disk refused
    }
    EXPECT_TRUE(store.hasUnsavedWrites());
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "fails"), 1) << "said once, not every frame";
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    recover();
    // Retries back off to about once a second; the next ones take everything.
    for (int i = 0; i < 80 && store.hasUnsavedWrites(); ++i) store.EndFrame();
    EXPECT_FALSE(store.hasUnsavedWrites());
    EXPECT_EQ(CountContaining(log, LogLevel::Info, "works again"), 1);
    EXPECT_EQ(OnDisk(file_, "plays"), 12);
    EXPECT_EQ(OnDisk(file_, "wins"), 36);

    WriteFrame(store, 13);
    PreferencesStore::Close();
    ASSERT_TRUE(PreferencesStore::Open(file_));
    ExpectFrame(PreferencesStore::Get(), 13);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    , RefusingDisk,
    ::testing::Values(
        Refusal{"FullDisk",
                [](FaultyDisk& disk, const auto&) {
                    disk.FailWritesAfter(0);
                    return std::function<void()>([&disk] { disk.Recover(); });
                }},
        // The disk fills in the middle of a commit: part of it is written, the rest refused.
        Refusal{"FullInTheMiddleOfACommit",
                [](FaultyDisk& disk, const auto&) {
                    disk.FailWritesAfter(5000);
                    return std::function<void()>([&disk] { disk.Recover(); });
                }},
        // Another program holds the file's write lock.
        Refusal{"LockedByAnotherProgram",
                [](FaultyDisk&, const std::filesystem::path& file) {
                    auto other =
                        std::make_shared<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
                    other->exec("BEGIN IMMEDIATE");
                    return std::function<void()>([other] { other->exec("ROLLBACK"); });
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// While the disk refuses, the file keeps the last frame it took, whole.
TEST_F(PreferencesStoreFaults, FileHoldsTheLastTakenFrameWhileTheDiskRefuses) {
    ASSERT_TRUE(PreferencesStore::Open(file_));
    auto& store = PreferencesStore::Get();
    WriteFrame(store, 4);
    LogCapture log;
    disk_.FailWritesAfter(3000);
    for (int frame = 5; frame <= 40; ++frame) WriteFrame(store, frame);
    disk_.FailWritesAfter(0);  // no more room at all, so the check below cannot add to the file
    EXPECT_EQ(OnDisk(file_, "plays").value_or(-1) * 3, OnDisk(file_, "wins").value_or(-2));
    EXPECT_GT(disk_.refused(), 0);
}

struct StartFault {
    const char* name;
    std::function<void(FaultyDisk&)> start;
};

void PrintTo(const StartFault& f, std::ostream* os) {
    *os << f.name;
}

class DiskFullAtStartUp : public PreferencesStoreFaults,
                          public ::testing::WithParamInterface<StartFault> {};

TEST_P(DiskFullAtStartUp, ProgressMadeBeforeTheFileCanBeCreatedLandsInIt) {
    GetParam().start(disk_);
    LogCapture log;
    EXPECT_FALSE(PreferencesStore::Open(file_));
    auto& store = PreferencesStore::Get();
    EXPECT_EQ(store.mode(), PreferencesStore::Mode::WaitingForFile);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    for (int frame = 1; frame <= 20; ++frame) WriteFrame(store, frame);
    ExpectFrame(store, 20);
    store.Flush();  // a flush on a refusing disk neither loses nor repeats anything
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    disk_.Recover();
    for (int i = 0; i < 80 && store.mode() != PreferencesStore::Mode::File; ++i) store.EndFrame();
    ASSERT_EQ(store.mode(), PreferencesStore::Mode::File);
    EXPECT_EQ(CountContaining(log, LogLevel::Info, "works again"), 1);
    WriteFrame(store, 21);

    PreferencesStore::Close();
    ASSERT_TRUE(PreferencesStore::Open(file_));
    ExpectFrame(PreferencesStore::Get(), 21);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, DiskFullAtStartUp,
                         ::testing::Values(StartFault{"FileCannotBeCreated",
                                                      [](FaultyDisk& d) { d.RefuseNewFiles(); }},
                                           StartFault{"FileCreatedButNothingFits",
                                                      [](FaultyDisk& d) { d.FailWritesAfter(0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreFaults, SaveFromANewerVersionIsLeftByteForByte) {
    {
        SQLite::Database db(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value, extra);"
            "INSERT INTO prefs VALUES ('OB_Cur_Soft', 0, 900, 'x'); PRAGMA user_version = 7");
    }
    const std::string original = ReadBytes(file_);

    LogCapture log;
    EXPECT_FALSE(PreferencesStore::Open(file_));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("newer version"), std::string::npos);
    auto& store = PreferencesStore::Get();
    EXPECT_TRUE(store.inMemory());
    EXPECT_FALSE(store.HasKey("OB_Cur_Soft"));
    store.SetInt("OB_Cur_Soft", 5);
    store.EndFrame();
    PreferencesStore::Close();

    EXPECT_EQ(ReadBytes(file_), original);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path(), file_) << "nothing was moved or added next to it";
    }
}

TEST_F(PreferencesStoreFaults, ReadOnlySaveIsShownAndNotWritten) {
    ASSERT_TRUE(PreferencesStore::Open(file_));
    PreferencesStore::Get().SetInt("coins", 120);
    PreferencesStore::Get().SetString("name", "Ana");
    PreferencesStore::Close();
    const std::string original = ReadBytes(file_);

    disk_.SetReadOnly();
    LogCapture log;
    EXPECT_FALSE(PreferencesStore::Open(file_));
    auto& store = PreferencesStore::Get();
    EXPECT_EQ(store.GetInt("coins"), 120);
    EXPECT_EQ(store.GetString("name"), "Ana");
    store.SetInt("coins", 5);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.GetInt("coins"), 5);
    PreferencesStore::Close();
    ASSERT_EQ(log.Messages(LogLevel::Error).size() + log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("progress will not be saved"),
              std::string::npos);
    EXPECT_EQ(disk_.refused(), 0) << "nothing even tried to write";

    disk_.Recover();
    EXPECT_EQ(ReadBytes(file_), original);
}

}  // namespace
}  // namespace eng
