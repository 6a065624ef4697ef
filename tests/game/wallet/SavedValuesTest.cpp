/*
 * Checks the wrappers for single saved values (int, float, bool, string) and the helpers that keep
 * whole objects as JSON text. A wrapper takes a key and a default, reads the store on first use
 * and answers from its cache afterwards, so the tests change the store behind its back to see
 * which of the two is used. Setting a value writes it through at once unless the third constructor
 * argument is false; then Save has to be called. Restart between writing and reading shows what
 * really reached lasting storage.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/wallet/SavedBool.h"
#include "game/wallet/SavedFloat.h"
#include "game/wallet/SavedInt.h"
#include "game/wallet/SavedString.h"
#include "game/wallet/SerializableVector3.h"
#include "game/wallet/UsefulExtensions.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using econtest::EconomyTest;
using game::SavedBool;
using game::SavedFloat;
using game::SavedInt;
using game::SavedString;

class SavedValuesTest : public EconomyTest {};

TEST_F(SavedValuesTest, ReadsLazilyAndKeepsTheCache) {
    Store().SetInt("k", 7);
    // Building the wrapper reads nothing, which is why the 8 stored afterwards is what the first
    // read returns. The default 3 plays no part because the key exists.
    SavedInt value("k", 3);
    Store().SetInt("k", 8);  // before the first read: the store is read then
    EXPECT_EQ(value.Value(), 8);
    Store().SetInt("k", 9);  // after it: the cache is not refreshed
    EXPECT_EQ(static_cast<int>(value), 8);

    SavedInt absent("absent", 42);
    EXPECT_EQ(absent.Value(), 42);
    // Falling back to the default must not create the key.
    EXPECT_FALSE(Store().HasKey("absent"));
}

// Only a stored 1 reads as true. A stored 2 gives false even with a default of true, since the
// default counts only when the key is absent.
TEST_F(SavedValuesTest, BoolIsTrueOnlyForStoredOne) {
    struct Case {
        const char* name;
        int stored;  // -1: key absent
        bool defaultValue;
        bool expected;
    };
    for (const Case& c :
         {Case{"two", 2, true, false}, Case{"one", 1, false, true}, Case{"zero", 0, true, false},
          Case{"minus", -1, true, true}, Case{"absentFalse", -1, false, false}}) {
        const std::string key = std::string("bool_") + c.name;
        if (c.stored >= 0) Store().SetInt(key, c.stored);
        SavedBool value(key, c.defaultValue);
        EXPECT_EQ(value.Value(), c.expected) << c.name;
        if (c.stored < 0) {
            EXPECT_FALSE(Store().HasKey(key)) << c.name << " wrote on read";
        }
    }
    SavedBool flag("flag", false);
    flag.SetValue(true);
    // The fallback -5 tells a missing key apart from a stored 0.
    EXPECT_EQ(Store().GetInt("flag", -5), 1);
    flag.SetValue(false);
    EXPECT_EQ(Store().GetInt("flag", -5), 0);
}

// The lowest int and the lowest float double as the "not loaded" mark in the cache. Setting that
// very value reaches the store but leaves the wrapper unloaded, so the next read fetches whatever
// the store holds by then.
TEST_F(SavedValuesTest, SentinelValueIsWrittenButNotCached) {
    SavedInt value("i", 1);
    value.SetValue(std::numeric_limits<int>::min());
    EXPECT_EQ(Store().GetInt("i"), std::numeric_limits<int>::min());
    EXPECT_FALSE(value.IsLoaded());
    Store().SetInt("i", 5);
    EXPECT_EQ(value.Value(), 5);  // went back to the store

    SavedFloat f("f", 1.0f);
    f.SetValue(std::numeric_limits<float>::lowest());
    EXPECT_FALSE(f.IsLoaded());
    Store().SetFloat("f", 2.5f);
    EXPECT_FLOAT_EQ(f.Value(), 2.5f);
}

TEST_F(SavedValuesTest, EveryWriteStoresAndCallsBack) {
    int calls = 0;
    SavedInt value("v", 0, true, [&] { ++calls; });
    value.SetValue(4);
    // Changes the store behind the cache, which still holds 4. If SetValue skipped equal values,
    // the 99 would remain.
    Store().SetInt("v", 99);
    value.SetValue(4);  // same value: still written, still announced
    EXPECT_EQ(Store().GetInt("v"), 4);
    EXPECT_EQ(calls, 2);

    int memoryCalls = 0;
    // With saving switched off the callback still fires, but the key is not created.
    SavedString text("s", "a", false, [&] { ++memoryCalls; });
    text.SetValue("b");
    EXPECT_EQ(memoryCalls, 1);
    EXPECT_FALSE(Store().HasKey("s"));
}

TEST_F(SavedValuesTest, UnsavedValueIsLostOnRestartUnlessSaved) {
    Store().SetInt("m", 1);
    {
        // This wrapper holds 2 in memory only, so after Restart the stored 1 comes back. In the
        // second block Save writes the 3, and that survives.
        SavedInt value("m", 0, false);
        value.SetValue(2);
        EXPECT_EQ(value.Value(), 2);
    }
    Restart();
    {
        SavedInt value("m", 0, false);
        EXPECT_EQ(value.Value(), 1);
        value.SetValue(3);
        value.Save();
    }
    Restart();
    EXPECT_EQ(SavedInt("m", 0).Value(), 3);
}

TEST_F(SavedValuesTest, ValuesSurviveARestart) {
    // These temporaries are gone at the end of their statements, so the values last only because
    // SetValue writes at once. The bool's default is true and the stored value false, so a lost
    // write could not pass unnoticed.
    SavedInt("i", 0).SetValue(-12);
    SavedFloat("f", 0).SetValue(0.1f);
    SavedBool("b", true).SetValue(false);
    SavedString("s", "").SetValue("Ahoy");
    Restart();
    EXPECT_EQ(SavedInt("i", 0).Value(), -12);
    // Compared exactly on purpose: the float must come back bit for bit, not just nearly equal.
    EXPECT_EQ(SavedFloat("f", 0).Value(), 0.1f);
    EXPECT_FALSE(SavedBool("b", true).Value());
    EXPECT_EQ(SavedString("s", "").Value(), "Ahoy");
}

TEST_F(SavedValuesTest, TextForms) {
    SavedInt i("i", -5);
    SavedFloat f("f", 0.1f);
    SavedFloat whole("w", 2.0f);
    SavedBool b("b", true);
    SavedString s("s", "Player#12");
    EXPECT_EQ(i.ToString(), "-5");
    EXPECT_EQ(f.ToString(), "0.1");
    EXPECT_EQ(whole.ToString(), "2");
    EXPECT_EQ(b.ToString(), "True");
    EXPECT_EQ(s.ToString(), "Player#12");
}

TEST_F(SavedValuesTest, ClassesStoredAsJson) {
    const game::SerializableVector3 fallback(eng::Vec3{9, 9, 9});
    Store().SetString("empty", "");
    // A record with no text is treated like a missing key: both give the fallback.
    EXPECT_EQ(game::UsefulExtensions::GetClass("empty", fallback), fallback);
    EXPECT_EQ(game::UsefulExtensions::GetClass("missing", fallback), fallback);

    ASSERT_TRUE(game::UsefulExtensions::SaveClass(
        "vec", game::SerializableVector3(eng::Vec3{1, 2.5f, -3})));
    Restart();
    auto back = game::UsefulExtensions::GetClass("vec", fallback);
    EXPECT_EQ(back.Get(), (eng::Vec3{1, 2.5f, -3}));

    // A damaged record gives the default and stays stored for a later fix.
    Store().SetString("bad", "{\"X\": 1, ");
    // Capturing starts here, so the single error counted below belongs to the damaged record.
    eng::LogCapture log;
    EXPECT_EQ(game::UsefulExtensions::GetClass("bad", fallback), fallback);
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(Store().GetString("bad"), "{\"X\": 1, ");
}

}  // namespace
