/*
 * Checks the content loader on the shipped JSON folder and on copies that are damaged on purpose.
 * The usual path is to copy the folder, edit one file, load the copy, and then look at the
 * collected errors and the list of files replaced by built-in defaults. A file can also fall back
 * because one it refers to did: chests name ships, and timers name chests. The remaining tests
 * hold the shipped economy to broad limits and compare average chest contents.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/chests/EconomyReport.h"
#include "game/content/Content.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::Content;

// Worked out during static initialisation, before any test runs. The tests read from this folder
// and make their edits in temporary copies.
const std::filesystem::path kShipped = game::Content::SourceContentDir();

// A copy of the shipped content in a temporary folder, with one file rewritten.
class BrokenContent {
  public:
    // The five names are listed by hand, so a new content file must be added here or each copy
    // will lack it. The folder member is already constructed when this body runs, although it is
    // declared last.
    BrokenContent() {
        for (const char* f :
             {"ships.json", "deck.json", "chests.json", "xp.json", "chest_timers.json"})
            std::filesystem::copy_file(kShipped / f, dir.path() / f);
    }
    // Parsing throws on malformed or missing text, so a file has to be read before it is damaged,
    // not after.
    nlohmann::json Read(const char* file) {
        std::ifstream in(dir.path() / file);
        return nlohmann::json::parse(in);
    }
    // Takes raw text so that a test can store something that is not JSON. The temporary stream
    // closes at the end of the statement, so the whole text is on disk before the loader opens it.
    void Write(const char* file, const std::string& text) {
        std::ofstream(dir.path() / file, std::ios::trunc) << text;
    }
    void WriteJson(const char* file, const nlohmann::json& json) { Write(file, json.dump(2)); }
    test::TempDir dir;
};

// All the parts must occur in one and the same message, in any order. Two errors holding one part
// each do not count, so a match ties the file, the entry and the field together. With no errors
// the answer is false.
bool AnyErrorContains(const game::GameContent& c, const std::vector<std::string>& parts) {
    for (const auto& e : c.Errors) {
        bool all = true;
        for (const auto& p : parts) all = all && e.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

TEST(ContentTest, ContentFolderComesFromTheSettingFirst) {
    // The folder is returned as set, even though nothing was created there. The last argument
    // replaces a value that is already in the environment.
    setenv("TIDEBREAK_CONTENT_DIR", "/somewhere/else", 1);
    EXPECT_EQ(Content::ResolveDir(), "/somewhere/else");
    // The environment belongs to the whole process, so the setting must go before the second check
    // and before later tests resolve the folder.
    unsetenv("TIDEBREAK_CONTENT_DIR");
    // The test binaries have no content folder beside them: the source tree's is used.
    EXPECT_EQ(Content::ResolveDir(), kShipped);
}

TEST(ContentTest, ShippedContentLoadsCleanly) {
    auto c = Content::LoadFrom(kShipped);
    // Every message is reported before the assertion below can end the test, so a broken shipped
    // file shows all its errors in one run.
    for (const auto& e : c.Errors) ADD_FAILURE() << e;
    ASSERT_TRUE(c.Ok);
    EXPECT_GE(c.Ships.size(), 8u);
    // A set drops repeats, so its size is the number of different rarities that the shipped ships
    // use.
    std::set<game::Rarity> rarities;
    int starters = 0;
    for (auto& s : c.Ships) {
        rarities.insert(s->Rarity);
        // The flag adds 1 when true, which makes the sum a count of the starter ships.
        starters += s->IsDefault;
        EXPECT_FALSE(s->Name.empty());
        EXPECT_FALSE(s->Description.empty());
    }
    EXPECT_EQ(rarities.size(), 4u);
    EXPECT_GE(starters, 2);
    EXPECT_LE(starters, 3);
    EXPECT_FALSE(c.Deck->IsFallback);
    // The chest configurations are looked up only after this call; the other tests that use them
    // keep the same order.
    c.Chests->Load();
    for (const char* kind : {"small", "medium", "large", "legendary"})
        EXPECT_TRUE(c.Chests->Configs.count(kind)) << kind;
    EXPECT_GE(c.XP->_xpForNextLevel.size(), 10u);
}

TEST(ContentTest, ShippedEconomyHasABelievableCurve) {
    auto c = Content::LoadFrom(kShipped);
    c.Deck->Load();
    const auto& levels = c.Deck->Levels;
    // Guards the direct use of levels[0] below and ensures that the loop compares at least one
    // pair.
    ASSERT_GE(levels.size(), 2u);
    for (size_t i = 1; i < levels.size(); ++i) {
        // Equal neighbours are allowed: costs of 50, 50, 80 would pass, while 50, 40 would not.
        EXPECT_GE(levels[i].Cost, levels[i - 1].Cost);
        EXPECT_GE(levels[i].CardsNeeded, levels[i - 1].CardsNeeded);
    }
    // A starter's first upgrade costs no more than its starter copies and a couple of wins.
    EXPECT_LE(levels[0].CardsNeeded, 2);
    EXPECT_LE(levels[0].Cost, 50);
    // Maxing a common card takes thousands of copies.
    int copies = 0;
    for (auto& l : levels) copies += l.CardsNeeded;
    EXPECT_GT(copies, 2000);
}

// Damages two entries of one file and expects both to be reported, which shows that the loader
// does not stop at the first bad entry.
TEST(ContentTest, BrokenEntryIsNamedAndTheWholeFileFallsBack) {
    BrokenContent content;
    auto ships = content.Read("ships.json");
    ships["ships"][3]["rarity"] = "Mythic";
    ships["ships"][5].erase("name");
    content.WriteJson("ships.json", ships);
    // The ids are read from the file rather than written out, so renaming a shipped ship does not
    // break the expected messages.
    const std::string id3 = ships["ships"][3]["id"];
    const std::string id5 = ships["ships"][5]["id"];

    auto c = Content::LoadFrom(content.dir.path());
    EXPECT_FALSE(c.Ok);
    EXPECT_TRUE(AnyErrorContains(
        c, {"ships.json", "ships[3] \"" + id3 + "\"", "field \"rarity\"", "Mythic"}));
    EXPECT_TRUE(AnyErrorContains(
        c, {"ships.json", "ships[5] \"" + id5 + "\"", "field \"name\"", "missing"}));
    // The timed slots name chests the built-in chests lack, so they fell back as well.
    EXPECT_EQ(c.FallbackFiles,
              (std::vector<std::string>{"ships.json", "chests.json", "chest_timers.json"}));
    // The deck reports itself as a fallback although deck.json is not in the list above: falling
    // back on the ships is enough to set this flag.
    EXPECT_TRUE(c.Deck->IsFallback);
    EXPECT_EQ(c.Ships.size(), 3u);  // the built-in starters, nothing of the broken file
    ASSERT_TRUE(c.FindShip("ram_sloop"));
    for (const auto& ship : c.Ships) EXPECT_GT(ship->maxLife, 0) << ship->ID << " could not fight";
    // The shipped chests name ships the built-in list lacks, so they fell back too.
    EXPECT_TRUE(AnyErrorContains(c, {"chests.json", "forcedLoot"}));
}

// Covers a file that is present but cannot be parsed and one that is absent. Each is replaced on
// its own, and the sound files stay in use.
TEST(ContentTest, MalformedOrMissingFilesAreReported) {
    BrokenContent content;
    content.Write("deck.json", "{\"maxLevel\": 13,, }");
    std::filesystem::remove(content.dir.path() / "xp.json");
    // Must exist before the load, since the messages checked below are logged during it.
    eng::LogCapture log;
    const auto& c = Content::Load(content.dir.path());
    EXPECT_TRUE(AnyErrorContains(c, {"deck.json", "not valid JSON", "line 1"}));
    EXPECT_TRUE(AnyErrorContains(c, {"xp.json", "cannot be read"}));
    EXPECT_EQ(c.FallbackFiles, (std::vector<std::string>{"deck.json", "xp.json"}));
    // This is the exact number of shipped ships, so it has to change whenever one is added or
    // removed.
    EXPECT_EQ(c.Ships.size(), 11u);  // ships.json itself was fine
    EXPECT_TRUE(log.ContainsSubstring("deck.json was not used; its built-in defaults stand in"));
    // One line is logged per error and one more for each of the two replaced files. With a single
    // error in each file that makes 2 + 2 = 4.
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), c.Errors.size() + 2);
    // Drops the content that Load set up, so that later tests do not start with this damaged set.
    Content::Reset();
}

// Each case breaks one rule in otherwise shipped content and lists the fragments its message must
// hold. The indexes and quoted ids follow the order of the shipped files, so reordering chests or
// ships means updating them. The "SMALL" case also shows that chest ids differing only in letter
// case count as duplicates.
TEST(ContentTest, FieldRulesOfTheEconomy) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"deck.json", [](auto& j) { j["levelsCards"][2] = 0; }, {"levelsCards[2]", "outside"}},
        {"deck.json",
         [](auto& j) { j["levelsCost"] = nlohmann::json::array(); },
         {"levelsCost", "at least one"}},
        {"deck.json",
         [](auto& j) { j["startLevelPerRarity"][3] = 40; },
         {"startLevelPerRarity[3]", "outside"}},
        {"xp.json", [](auto& j) { j["xpForNextLevel"][0] = 0; }, {"xpForNextLevel[0]"}},
        {"chests.json",
         [](auto& j) { j["chests"][1]["maxHard"] = 0; },
         {"chests[1] \"medium\"", "maxHard", "below minHard"}},
        {"chests.json",
         [](auto& j) { j["chests"][0]["differentCardsCount"] = 0; },
         {"chests[0] \"small\"", "differentCardsCount"}},
        {"chests.json",
         [](auto& j) { j["chests"][2]["forcedRarities"][0]["percent"] = 1.5; },
         {"chests[2] \"large\"", "percent"}},
        {"chests.json",
         [](auto& j) { j["chests"][3]["id"] = "SMALL"; },
         {"chests[3] \"SMALL\"", "used twice"}},
        {"chests.json", [](auto& j) { j["defaultChest"] = "huge"; }, {"defaultChest", "huge"}},
        {"chests.json",
         [](auto& j) { j["chests"][4]["forcedLoot"][2]["item"] = "kraken"; },
         {"chests[4] \"welcome\"", "forcedLoot[2]", "kraken"}},
        {"chest_timers.json",
         [](auto& j) { j["recurringCycle"][1] = "kraken"; },
         {"recurringCycle[1]", "kraken"}},
        {"chest_timers.json",
         [](auto& j) { j["recurringCycle"] = nlohmann::json::array(); },
         {"recurringCycle", "at least one"}},
        {"chest_timers.json", [](auto& j) { j["maxChests"] = 0; }, {"maxChests"}},
        {"ships.json", [](auto& j) { j["ships"][1]["id"] = j["ships"][0]["id"]; }, {"used twice"}},
        {"ships.json",
         [](auto& j) {
             // No single ship is at fault here. The rule concerns the whole list, which is left
             // without any starter.
             for (auto& s : j["ships"]) s["isDefault"] = false;
         },
         {"isDefault"}},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the damage of one from showing up in the next.
        BrokenContent content;
        auto json = content.Read(c.file);
        c.edit(json);
        content.WriteJson(c.file, json);
        auto loaded = Content::LoadFrom(content.dir.path());
        EXPECT_FALSE(loaded.Ok) << c.file << " " << c.expected[0];
        EXPECT_TRUE(AnyErrorContains(loaded, c.expected)) << c.file << " " << c.expected[0];
        // Only the first entry is compared, because a broken file can pull down others that refer
        // to it, as ships.json does with chests.json.
        EXPECT_EQ(loaded.FallbackFiles.front(), c.file);
    }
}

// Every number the loader reads has a range; a value outside it (however large, whatever its
// sign) is named with its file, entry and field as written, and the file's defaults stand in.
TEST(ContentTest, NumbersOutsideTheirRangeAreNamedAndTheDefaultsStandIn) {
    using nlohmann::json;
    struct Case {
        const char* file;
        std::function<void(json&)> edit;
        std::vector<std::string> expected;
    };
    // Several values are chosen to go wrong if narrowed before the range check. 4000000000 would
    // wrap to -294967296 in 32 bits, and 18446744073709551611 is 2^64 - 5, which would read as -5
    // in signed 64 bits. The messages must quote the number as written, so the check has to see
    // the original value.
    const std::vector<Case> cases = {
        {"ships.json",
         [](auto& j) { j["ships"][0]["rarityWeight"] = 2147483647; },
         {"ships[0] \"ram_sloop\"", "field \"rarityWeight\"", "2147483647 is outside 0..1000"}},
        {"ships.json",
         [](auto& j) { j["ships"][3]["maxLife"] = 18446744073709551611ull; },
         {"ships[3] \"iron_ram\"", "field \"maxLife\"", "18446744073709551611 is outside"}},
        {"ships.json",
         [](auto& j) { j["ships"][0]["meleeAttack"] = -1; },
         {"ships[0] \"ram_sloop\"", "meleeAttack", "-1 is outside 0..100000"}},
        {"ships.json",
         [](auto& j) {
             // The list becomes a JSON array of two numbers. Only the first is out of range, and
             // the error names the pair as a whole.
             j["ships"][1]["weaponsTier1"][0]["at"] = {1e6, 0};
         },
         {"ships[1] \"archer_brig\"", "weaponsTier1[0].at", "-10..10"}},
        {"ships.json",
         [](auto& j) { j["ships"][2]["weaponsTier1"][0]["bombCount"] = 1000000000; },
         {"ships[2] \"bomb_ketch\"", "bombCount", "outside"}},
        {"deck.json",
         [](auto& j) { j["levelsCost"][0] = 4000000000ll; },
         {"deck.json", "levelsCost[0]", "4000000000 is outside 0..10000000"}},
        {"deck.json", [](auto& j) { j["levelsCards"][1] = 1000000; }, {"levelsCards[1]"}},
        {"deck.json", [](auto& j) { j["levelsXPGiven"][0] = -5; }, {"levelsXPGiven[0]"}},
        {"deck.json", [](auto& j) { j["maxLevel"] = 1000; }, {"maxLevel", "1..100"}},
        {"xp.json",
         [](auto& j) { j["xpForNextLevel"][0] = 2147483647; },
         {"xpForNextLevel[0]", "outside 1..10000000"}},
        {"chests.json",
         [](auto& j) {
             // A curve with a single point. 1e300 is still a finite double, so a test for infinity
             // would let it through and the range check has to catch it.
             j["chests"][0]["softAmountCurve"] = {{0, 1e300}};
         },
         {"chests[0] \"small\"", "softAmountCurve[0]", "outside"}},
        {"chests.json",
         [](auto& j) {
             // 1e9 would fit a 32-bit integer, so it is the field's own limit that must reject it.
             j["chests"][1]["cardAmountCurve"] = {{0, 1e9}};
         },
         {"chests[1] \"medium\"", "cardAmountCurve[0]", "outside"}},
        {"chests.json",
         [](auto& j) {
             // Here the first number of the point is negative, whereas the case before broke the
             // second one.
             j["chests"][1]["cardAmountCurve"] = {{-3, 4}};
         },
         {"chests[1] \"medium\"", "cardAmountCurve[0]", "outside"}},
        {"chests.json",
         [](auto& j) { j["chests"][2]["maxHard"] = 5000000; },
         {"chests[2] \"large\"", "maxHard", "outside 0..100000"}},
        {"chests.json",
         [](auto& j) { j["chests"][0]["duration"] = 1e7; },
         {"chests[0] \"small\"", "duration", "outside"}},
        {"chests.json",
         [](auto& j) { j["chests"][4]["forcedLoot"][0]["amount"] = 2147483647; },
         {"chests[4] \"welcome\"", "amount", "outside 1..1000000"}},
        {"chests.json",
         [](auto& j) { j["chests"][0]["differentCardsCount"] = 1000; },
         {"chests[0] \"small\"", "differentCardsCount", "outside"}},
        {"chest_timers.json",
         [](auto& j) { j["hardCurrencyPerHour"] = 1000000000000ll; },
         {"hardCurrencyPerHour", "outside"}},
    };
    for (const auto& c : cases) {
        // Names the file and the field in each failure of this round, since all the cases share
        // the same assertions.
        SCOPED_TRACE(std::string(c.file) + " " + c.expected[0]);
        BrokenContent content;
        auto text = content.Read(c.file);
        c.edit(text);
        content.WriteJson(c.file, text);
        auto loaded = Content::LoadFrom(content.dir.path());
        EXPECT_FALSE(loaded.Ok);
        EXPECT_TRUE(AnyErrorContains(loaded, c.expected))
            << (loaded.Errors.empty() ? "no error" : loaded.Errors[0]);
        // Taking the front of an empty list is undefined, so the test stops here instead, and the
        // remaining cases are then not run.
        ASSERT_FALSE(loaded.FallbackFiles.empty());
        EXPECT_EQ(loaded.FallbackFiles.front(), c.file);
    }
}

TEST(ContentTest, BuiltInDefaultsAreComplete) {
    // The folder holds none of the content files, so each of the five has to come from the
    // built-in defaults.
    test::TempDir empty;
    auto c = Content::LoadFrom(empty.path());
    EXPECT_EQ(c.FallbackFiles.size(), 5u);
    EXPECT_EQ(c.Errors.size(), 5u);  // one "cannot be read" per file, none from the defaults
    EXPECT_FALSE(c.Ships.empty());
    c.Chests->Load();
    EXPECT_TRUE(c.Chests->DefaultChest);
    EXPECT_TRUE(c.Deck->IsFallback);
}

// First checks that the written report mentions the crates, then calls the averaging directly to
// compare the kinds by number.
TEST(ContentTest, EconomyReportAveragesEveryChestKind) {
    auto c = Content::LoadFrom(kShipped);
    std::ostringstream out;
    game::WriteEconomyReport(out, c, 3, 300);
    const std::string text = out.str();
    for (const char* name : {"Small Crate", "Medium Crate", "Large Crate", "Legendary Crate"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    c.Chests->Load();
    // Copies the ships into a list of pointers to the card type that the roll expects. The context
    // below keeps the address of this list, so it must outlive every roll.
    std::vector<std::shared_ptr<game::DeckCardExampleConfig>> cards(c.Ships.begin(), c.Ships.end());
    game::ChestRollContext context{c.Chests->SoftConfig, c.Chests->HardConfig,
                                   c.Chests->LootUpgradePercent, &cards};
    // The configurations are fetched with at, which throws on an unknown kind instead of adding an
    // empty one.
    auto small = game::AverageChest(c.Chests->Configs.at("small"), 1, context, 2000, 5);
    auto legendary = game::AverageChest(c.Chests->Configs.at("legendary"), 1, context, 2000, 5);
    EXPECT_GT(legendary.Soft, small.Soft);
    EXPECT_GT(legendary.Cards, small.Cards);
    EXPECT_GT(legendary.CardsByRarity[1], small.CardsByRarity[1]);
    const auto again = game::AverageChest(c.Chests->Configs.at("small"), 1, context, 2000, 5);
    // Exact equality is intended: the same arguments must repeat the same rolls, which also keeps
    // the comparisons above from varying between runs.
    EXPECT_EQ(again.Soft, small.Soft);  // seeded
}

}  // namespace
