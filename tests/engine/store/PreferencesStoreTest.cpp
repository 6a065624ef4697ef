/*
 * Writes integers, floats and text through the store and reads them back, both from the live store
 * and after closing and reopening the same file. The fixture opens a database in a fresh scratch
 * folder for each of its tests and closes it afterwards, because the store is reached through
 * static calls and its state would otherwise carry over into the next test. Where it matters what
 * is really on disk, a separate SQLite connection looks at the file instead of asking the store.
 * The last test uses no fixture, since it checks the store while no file is open.
 */
#include "engine/store/PreferencesStore.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace eng {
namespace {

using test::ScratchDir;

// TearDown runs before the members are destroyed, so the database is closed by the time dir_
// deletes its folder.
class PreferencesStoreTest : public ::testing::Test {
  protected:
    // ScratchDir creates only its own folder, not the "data" folder inside it, so Open has to
    // create missing parent folders for this to pass. A failed ASSERT here makes GoogleTest skip
    // the test body.
    void SetUp() override { ASSERT_TRUE(PreferencesStore::Open(file_)); }
    void TearDown() override { PreferencesStore::Close(); }

    // Closes the file and opens it again, as a new launch of the game would.
    PreferencesStore& Reopen() {
        // Close has to write out a frame that was not ended; several tests call Reopen without
        // EndFrame and rely on it.
        PreferencesStore::Close();
        // EXPECT, not ASSERT: ASSERT returns without a value, which does not compile in a function
        // that returns a reference.
        EXPECT_TRUE(PreferencesStore::Open(file_));
        return PreferencesStore::Get();
    }

    // Must stay declared before file_, whose initializer uses it; members are initialized in
    // declaration order.
    ScratchDir dir_;
    std::filesystem::path file_ = dir_ / "data" / "prefs.db";
};

// What each typed read returns for a key written with each type (and for a missing key).
TEST_F(PreferencesStoreTest, ValuesKeepTheirTypeAcrossReopen) {
    auto& store = PreferencesStore::Get();
    store.SetInt("int", 7);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "abc");
    store.SetString("digits", "12");
    // The same key gets two types within one frame, so the second write must replace both the
    // value and the type.
    store.SetInt("retyped", 3);
    store.SetString("retyped", "now text");
    store.EndFrame();

    // One key with the result expected from each typed read. The fallbacks passed below (-9, 9.5f,
    // "dflt") differ from every stored value, so finding one in a row means that the read refused
    // the stored type or found no key.
    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        const char* asText;
        bool present;
    };
    const std::vector<Row> rows = {
        {"int", 7, 7.0f, "dflt", true},           // an integer converts to float
        {"float", -9, 2.5f, "dflt", true},        // a float is not truncated to an integer
        {"text", -9, 9.5f, "abc", true},          // text is never parsed as a number
        {"digits", -9, 9.5f, "12", true},         //
        {"retyped", -9, 9.5f, "now text", true},  // the last write decides the type
        {"missing", -9, 9.5f, "dflt", false},
    };
    // The first pass reads what the running store holds, the second what came back from the file;
    // both must give the same table.
    for (int pass = 0; pass < 2; ++pass) {
        auto& s = pass == 0 ? store : Reopen();
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.key) + (pass == 0 ? " (same session)" : " (reopened)"));
            EXPECT_EQ(s.GetInt(row.key, -9), row.asInt);
            EXPECT_EQ(s.GetFloat(row.key, 9.5f), row.asFloat);
            EXPECT_EQ(s.GetString(row.key, "dflt"), row.asText);
            EXPECT_EQ(s.HasKey(row.key), row.present);
        }
    }
    // With no fallback given, a missing key reads as zero or empty text.
    EXPECT_EQ(PreferencesStore::Get().GetInt("missing"), 0);
    EXPECT_EQ(PreferencesStore::Get().GetFloat("missing"), 0.0f);
    EXPECT_EQ(PreferencesStore::Get().GetString("missing"), "");
}

TEST_F(PreferencesStoreTest, NumbersAndTextComeBackExactly) {
    const std::vector<int> ints = {std::numeric_limits<int>::min(), -1, 0, 1,
                                   std::numeric_limits<int>::max()};
    // Kept as bit patterns because float comparison can't check them: NaN is unequal to itself,
    // and negative zero equals zero. The last pattern has its quiet bit clear, and a plain
    // conversion to double and back would usually set that bit, giving 0x7FE00001.
    const std::vector<uint32_t> floatBits = {
        0x00000000, 0x80000000,  // zero, negative zero
        0x00000001, 0x807FFFFF,  // subnormals
        0x3DCCCCCD,              // 0.1f
        0x7F7FFFFF, 0xFF7FFFFF,  // largest and lowest finite
        0x7F800000, 0xFF800000,  // infinities
        0x7FC00000, 0x7FA00001,  // quiet NaN, NaN with a payload
    };
    // The third text needs its explicit length of 10; built from the literal alone it would end at
    // the nul and hold just "nul". The last one contains a quote that would end an SQL string
    // literal, so it survives only if the value is handed over as data.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            std::string("nul\0inside", 10),
                                            "ñandú ⚓ 🚢",
                                            std::string(100000, 'x'),
                                            "'); DROP TABLE prefs; --"};

    auto& store = PreferencesStore::Get();
    for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floatBits.size(); ++i) {
        store.SetFloat("f" + std::to_string(i), std::bit_cast<float>(floatBits[i]));
    }
    for (size_t i = 0; i < texts.size(); ++i) store.SetString("t" + std::to_string(i), texts[i]);
    store.EndFrame();

    for (int pass = 0; pass < 2; ++pass) {
        auto& s = pass == 0 ? store : Reopen();
        for (size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(s.GetInt("i" + std::to_string(i), 42), ints[i]);
        }
        for (size_t i = 0; i < floatBits.size(); ++i) {
            EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat("f" + std::to_string(i), 42.0f)),
                      floatBits[i])
                << "float " << i;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(s.GetString("t" + std::to_string(i), "default"), texts[i]) << "text " << i;
        }
    }
}

TEST_F(PreferencesStoreTest, KeysAreCaseSensitiveAndTakenLiterally) {
    auto& store = PreferencesStore::Get();
    store.SetInt("Key", 1);
    store.SetInt("key", 2);
    store.SetInt("key ", 3);
    store.SetInt("%", 4);
    // A LIKE wildcard and the empty string are ordinary keys too.
    store.SetInt("", 5);
    auto& s = Reopen();
    EXPECT_EQ(s.GetInt("Key"), 1);
    EXPECT_EQ(s.GetInt("key"), 2);
    EXPECT_EQ(s.GetInt("key "), 3);
    EXPECT_EQ(s.GetInt("%"), 4);
    EXPECT_EQ(s.GetInt(""), 5);
    EXPECT_FALSE(s.HasKey("KEY"));
    // As a LIKE pattern "k%" would match "key"; as an exact key it matches nothing.
    EXPECT_FALSE(s.HasKey("k%"));
}

TEST_F(PreferencesStoreTest, DeletionsSurviveReopen) {
    auto& store = PreferencesStore::Get();
    store.SetInt("kept", 1);
    store.SetInt("gone", 2);
    store.SetString("gone too", "x");
    store.EndFrame();
    store.DeleteKey("gone");
    store.DeleteKey("gone too");
    // Deleting a key that does not exist must not disturb the other deletions of the frame.
    store.DeleteKey("never there");
    // The deletion shows at once, before EndFrame commits it.
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", -1), -1);
    store.EndFrame();

    auto& s = Reopen();
    EXPECT_TRUE(s.HasKey("kept"));
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_FALSE(s.HasKey("gone too"));
    EXPECT_EQ(s.GetString("gone too", "d"), "d");

    // DeleteAll and the write after it share one unended frame. Their order must hold in the file:
    // "kept" goes, "after" stays.
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("kept"));
    s.SetInt("after", 9);
    auto& again = Reopen();
    EXPECT_FALSE(again.HasKey("kept"));
    EXPECT_EQ(again.GetInt("after"), 9);
}

// Another reader of the file sees a frame's writes only once the frame has ended, and all of them
// at once; the game itself sees each write immediately.
TEST_F(PreferencesStoreTest, FrameWritesAreCommittedTogetherAtFrameEnd) {
    auto& store = PreferencesStore::Get();
    store.SetInt("a", 1);
    store.EndFrame();

    // A second connection sees committed data only, which makes it a witness for when the store
    // commits.
    SQLite::Database reader(file_.string(), SQLite::OPEN_READONLY);
    // Returns 1 if the key has a row, otherwise 0. The statement is destroyed on return, which
    // ends its read transaction; one left open would keep showing the old snapshot after later
    // commits.
    auto readerValue = [&](const char* key) {
        SQLite::Statement q(reader, "SELECT count(*) FROM prefs WHERE key = ?");
        q.bind(1, key);
        q.executeStep();
        return q.getColumn(0).getInt();
    };
    // Proves that the reader can see rows at all; without this the zeros below would mean nothing.
    ASSERT_EQ(readerValue("a"), 1);

    store.SetInt("b", 2);
    store.SetString("c", "three");
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetString("c"), "three");
    EXPECT_EQ(readerValue("b"), 0);
    EXPECT_EQ(readerValue("c"), 0);

    store.EndFrame();
    EXPECT_EQ(readerValue("b"), 1);
    EXPECT_EQ(readerValue("c"), 1);
    store.EndFrame();  // a frame without writes commits nothing and does no harm
}

// A flush must bring the values into the database file itself, not leave them in the
// write-ahead log only.
TEST_F(PreferencesStoreTest, FlushPutsValuesIntoTheDatabaseFile) {
    auto& store = PreferencesStore::Get();
    store.SetInt("coins", 120);
    store.SetString("name", "Captain");
    // No EndFrame came before, so Flush must commit the open frame as well as move it into the
    // main file.
    store.Flush();

    const auto copy = dir_ / "copy.db";
    std::filesystem::copy_file(file_, copy);  // the main file alone, without its -wal
    SQLite::Database db(copy.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM prefs WHERE key IN ('coins', 'name')").getInt(),
              2);
}

TEST_F(PreferencesStoreTest, FileUsesWriteAheadLogAndCarriesItsVersion) {
    PreferencesStore::Get().SetInt("x", 1);
    PreferencesStore::Close();
    // Write-ahead mode is recorded in the database file, so a new connection reports it without
    // having set it.
    SQLite::Database db(file_.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), PreferencesStore::kSchemaVersion);
}

TEST_F(PreferencesStoreTest, CloseAndReopenKeepUnendedFrame) {
    PreferencesStore::Get().SetInt("unended", 5);  // no EndFrame: Close must flush it
    auto& s = Reopen();
    EXPECT_EQ(s.GetInt("unended"), 5);

    // Opening another file flushes the current one first.
    s.SetInt("before switch", 6);
    ASSERT_TRUE(PreferencesStore::Open(dir_ / "other.db"));
    // The new file starts empty, so a value from the first file must not show through.
    EXPECT_FALSE(PreferencesStore::Get().HasKey("before switch"));
    // Reopen goes back to file_, where the switch should have saved the value.
    EXPECT_EQ(Reopen().GetInt("before switch"), 6);
}

TEST(PreferencesStoreInMemory, WorksBeforeOpenAndStartsEmptyAfterClose) {
    // The store is shared by the whole process, so start from the closed state whatever ran
    // before.
    PreferencesStore::Close();
    auto& store = PreferencesStore::Get();
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(store.path().empty());
    store.SetInt("n", 3);
    store.SetFloat("f", 0.25f);
    // With no file behind the store, both calls must succeed and leave the values readable.
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.GetInt("n"), 3);
    EXPECT_EQ(store.GetFloat("f"), 0.25f);

    // Values held only in memory end with Close, and the next Get starts empty.
    PreferencesStore::Close();
    EXPECT_TRUE(PreferencesStore::Get().inMemory());
    EXPECT_FALSE(PreferencesStore::Get().HasKey("n"));
}

}  // namespace
}  // namespace eng
