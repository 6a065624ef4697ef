// A store file that cannot be read is moved aside untouched, the error is logged, and the game
// goes on with an empty store that works and persists.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/MoveAside.h"
#include "engine/store/PreferencesStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace eng {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

constexpr int64_t kNow = 1798021800;  // 2026-12-23 10:30:00 UTC
// What the aside name gains at kNow; the two constants must change together.
constexpr const char* kAsideSuffix = ".corrupt-20261223-103000";

// The same seed gives the same bytes on every run, so a failing case can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// A real store file of several pages, written and closed the ordinary way.
void WriteRealStore(const std::filesystem::path& file) {
    ASSERT_TRUE(PreferencesStore::Open(file));
    // At least 40,000 bytes of values, enough for the cases below to cut or overwrite pages far
    // behind the header. "key1" is among the keys, and the recovery test checks that it is gone.
    for (int i = 0; i < 400; ++i) {
        PreferencesStore::Get().SetString("key" + std::to_string(i),
                                          std::string(100, 'a' + i % 26));
    }
    // The file must be complete and released before a case damages it.
    PreferencesStore::Close();
}

// Goes straight to SQLite, past the game's store, to build files the store itself would not write.
// The connection closes on return.
void WriteOtherDatabase(const std::filesystem::path& file, const char* sql) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(sql);
}

// One way to produce an unreadable store. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// Found by GoogleTest when it prints a parameter; otherwise a failure would show the struct's raw
// bytes.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.name;
}

class PreferencesStoreRecoveryTest : public ::testing::TestWithParam<BadFile> {
  protected:
    void SetUp() override {
        // The store is shared by the whole process, so one left open by an earlier test must be
        // closed first.
        PreferencesStore::Close();
        // Freezes the time, which makes the aside name predictable.
        WallClock::SetSource([] { return kNow; });
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the store lets go of its file before the
        // scratch folder goes.
        PreferencesStore::Close();
        WallClock::SetSource({});
    }

    // Declared before file_, whose initializer uses it.
    ScratchDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.db";
};

TEST_P(PreferencesStoreRecoveryTest, BadFileIsMovedAsideAndAnEmptyStoreTakesOver) {
    GetParam().make(file_);
    // Taken before Open, which replaces the file; the aside copy is compared with it byte for
    // byte.
    const std::string original = ReadBytes(file_);
    const auto aside = std::filesystem::path(file_.native() + kAsideSuffix);

    {
        LogCapture log;
        // Succeeds despite the bad file, because a new store at the same path takes over. The one
        // error must name both the bad file and the place it went.
        ASSERT_TRUE(PreferencesStore::Open(file_));
        const auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file_.string() + " is not a readable store"), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    }
    EXPECT_EQ(ReadBytes(aside), original);

    auto& store = PreferencesStore::Get();
    EXPECT_FALSE(store.inMemory());
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("fresh", 11);
    PreferencesStore::Close();

    // A new capture, so the error of the first opening does not count against the second, which
    // must find an ordinary store.
    LogCapture log;
    ASSERT_TRUE(PreferencesStore::Open(file_));
    EXPECT_EQ(PreferencesStore::Get().GetInt("fresh"), 11);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_EQ(ReadBytes(aside), original);
}

INSTANTIATE_TEST_SUITE_P(
    , PreferencesStoreRecoveryTest,
    ::testing::Values(
        BadFile{"Garbage", [](const auto& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
        BadFile{"ShortText", [](const auto& f) { WriteBytes(f, "coins=12\n"); }},
        BadFile{"TruncatedStore",
                [](const auto& f) {
                    WriteRealStore(f);
                    // The header survives but the later pages are missing.
                    std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                }},
        BadFile{"TruncatedHeader",
                [](const auto& f) {
                    WriteRealStore(f);
                    // Shorter than the 100-byte header of an SQLite database.
                    std::filesystem::resize_file(f, 60);
                }},
        BadFile{"OverwrittenPages",
                [](const auto& f) {
                    WriteRealStore(f);
                    std::string bytes = ReadBytes(f);
                    const std::string noise = RandomBytes(bytes.size() / 2, 2);
                    // Replaces as many bytes as it inserts, so the size stays the same. In a file
                    // of 40,960 bytes, 20,480 bytes of noise would cover offsets 4096 to 24,575.
                    bytes.replace(4096, noise.size(), noise);  // keep the header page intact
                    WriteBytes(f, bytes);
                }},
        BadFile{"OtherDatabase",
                [](const auto& f) {
                    // A sound database, refused only because it is not a preferences store.
                    WriteOtherDatabase(f,
                                       "CREATE TABLE scores (name TEXT, points INTEGER);"
                                       "INSERT INTO scores VALUES ('a', 1)");
                }},
        // Without the primary key a key can hold two rows.
        BadFile{"OurVersionWithoutPrimaryKey",
                [](const auto& f) {
                    // The version number matches, so only a look at the table itself can reject
                    // the file.
                    WriteOtherDatabase(f,
                                       "CREATE TABLE prefs (key TEXT, kind INTEGER, value);"
                                       "INSERT INTO prefs VALUES ('a', 0, 1), ('a', 0, 2);"
                                       "PRAGMA user_version = 1");
                }},
        BadFile{"OurVersionOtherColumns",
                [](const auto& f) {
                    WriteOtherDatabase(f,
                                       "CREATE TABLE prefs (key TEXT, data BLOB);"
                                       "PRAGMA user_version = 1");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Reuses the frozen clock and the cleanup for tests without a parameter; GetParam must not be
// called in them.
class PreferencesStoreRecoveryFiles : public PreferencesStoreRecoveryTest {};

// A bad database with a write-ahead log: the log moves with it, so the pair still opens with all
// its content.
TEST_F(PreferencesStoreRecoveryFiles, WriteAheadLogMovesWithTheFile) {
    {
        SQLite::Database db(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("PRAGMA journal_mode=WAL; CREATE TABLE scores (points INTEGER)");
        db.exec("INSERT INTO scores VALUES (1), (2), (3)");
        // Closing the last connection normally copies the log into the database and deletes it.
        // This setting keeps the log on disk, and the size check below confirms it.
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    const auto wal = std::filesystem::path(file_.native() + "-wal");
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    const std::string walBytes = ReadBytes(wal);

    LogCapture log;
    ASSERT_TRUE(PreferencesStore::Open(file_));
    PreferencesStore::Close();
    const auto aside = std::filesystem::path(file_.native() + kAsideSuffix);
    // SQLite looks for the log under the database's name plus "-wal", so it has to follow the new
    // name exactly.
    EXPECT_EQ(ReadBytes(std::filesystem::path(aside.native() + "-wal")), walBytes);
    SQLite::Database moved(aside.string(), SQLite::OPEN_READONLY);
    // The rows were never copied into the main file, so 1 + 2 + 3 = 6 can only come from reading
    // the moved log.
    EXPECT_EQ(moved.execAndGet("SELECT sum(points) FROM scores").getInt(), 6);
}

// With the clock frozen all three files ask for the same name; the first gets it plain, and the
// next ones get -2 and -3 instead of replacing it.
TEST_F(PreferencesStoreRecoveryFiles, SecondBadFileInTheSameSecondGetsItsOwnName) {
    LogCapture log;
    WriteBytes(file_, "first");
    ASSERT_TRUE(PreferencesStore::Open(file_));
    // Releases the new store so that the next bad content can take its place.
    PreferencesStore::Close();
    WriteBytes(file_, "second");
    ASSERT_TRUE(PreferencesStore::Open(file_));
    PreferencesStore::Close();
    WriteBytes(file_, "third");
    ASSERT_TRUE(PreferencesStore::Open(file_));

    EXPECT_EQ(ReadBytes(file_.native() + kAsideSuffix), "first");
    EXPECT_EQ(ReadBytes(file_.native() + kAsideSuffix + "-2"), "second");
    EXPECT_EQ(ReadBytes(file_.native() + kAsideSuffix + "-3"), "third");
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

TEST_F(PreferencesStoreRecoveryFiles, UnreachableFileIsLeftAloneAndTheGameRunsInMemory) {
    // Unlike unreadable content, a path that cannot be opened as a file makes Open return false,
    // and nothing is moved.
    std::filesystem::create_directories(file_);  // a folder where the file should be
    LogCapture log;
    EXPECT_FALSE(PreferencesStore::Open(file_));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("in-memory"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(file_));
    EXPECT_FALSE(std::filesystem::exists(file_.native() + kAsideSuffix));

    auto& store = PreferencesStore::Get();
    EXPECT_TRUE(store.inMemory());
    store.SetInt("still works", 1);
    EXPECT_EQ(store.GetInt("still works"), 1);
}

TEST(DatedAsideName, UsesTheUtcDateAndTime) {
    EXPECT_EQ(DatedAsideName("/d/prefs.db", kNow).string(), "/d/prefs.db.corrupt-20261223-103000");
    // Time zero shows that single digits are padded and that a bare relative name gains no folder.
    EXPECT_EQ(DatedAsideName("p", 0).string(), "p.corrupt-19700101-000000");
}

}  // namespace
}  // namespace eng
