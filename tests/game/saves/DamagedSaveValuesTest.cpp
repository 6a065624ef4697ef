// A save edited by hand or damaged on the way: values of the wrong type or out of range are
// logged once with their key and reset to their default (negative balances to 0), and counters
// near their limits stop there instead of wrapping round.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/cards/DeckCardSave.h"
#include "game/progression/XPSave.h"
#include "game/wallet/DataManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using game::DataManager;
using game::DeckCardSave;

// Counts the warnings that name this key. The quotes are part of the search, so a longer key that
// merely contains this one is not counted. Each comparison adds 0 or 1.
int Warnings(const eng::LogCapture& log, const std::string& key) {
    int n = 0;
    for (const auto& m : log.Messages(eng::LogLevel::Warning)) {
        n += m.find("\"" + key + "\"") != std::string::npos;
    }
    return n;
}

// Sets up a game with one common card, "sloop", in the deck and two XP thresholds, which makes
// level 2 the top level. Tests damage the store directly and then call Restart, so that the values
// are read afresh.
class DamagedSaveValues : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        card = econtest::MakeCard("sloop", game::Rarity::Common, false);
        CreateManagers(econtest::MakeDeck({card}), nullptr, econtest::MakeXP({10, 20}));
    }
    std::shared_ptr<game::ShipDefinition> card;
};

TEST_F(DamagedSaveValues, WrongTypedOrOutOfRangeValuesAreLoggedOnceAndReset) {
    // One kind of damage: damage writes the bad value under key, read fetches it through the
    // game's own accessors, and problem is a part of the warning that must appear.
    struct Case {
        std::string key;
        std::function<void(eng::PreferencesStore&)> damage;
        std::function<std::string()> read;
        std::string expected;
        std::string problem;
    };
    // The card keys come from DeckCardSave itself, so the damage lands on the very entries that
    // Load reads.
    const std::string level = DeckCardSave::LevelKey("sloop");
    const std::string copies = DeckCardSave::AmountKey("sloop");
    auto cardSave = [this] { return DeckCardSave::Load(card, false); };
    // The default is not 0 everywhere: music falls back to on, which prints as 1, and of the
    // player name just the first seven characters are compared. A wrong type and a wrong range are
    // separate problems, so OB_Cur_Soft appears once for each. The spent counter rejects 7, a
    // positive number, while the balances reject negative ones.
    const std::vector<Case> cases = {
        {"OB_Cur_Soft", [](auto& s) { s.SetString("OB_Cur_Soft", "lots"); },
         [] { return std::to_string(DataManager::Soft()); }, "0", "holds text, not an integer"},
        {"OB_Cur_Soft", [](auto& s) { s.SetInt("OB_Cur_Soft", -40); },
         [] { return std::to_string(DataManager::Soft()); }, "0",
         "holds -40, outside 0..2147483647; reset to 0"},
        {"OB_Cur_Hard", [](auto& s) { s.SetInt("OB_Cur_Hard", -1); },
         [] { return std::to_string(DataManager::Hard()); }, "0", "holds -1"},
        {"OB_SpentSoft", [](auto& s) { s.SetInt("OB_SpentSoft", 7); },
         [] { return std::to_string(DataManager::SpentSoft().Value()); }, "0", "holds 7"},
        {"OB_PlayerLevel", [](auto& s) { s.SetFloat("OB_PlayerLevel", 3.5f); },
         [] { return std::to_string(DataManager::PlayerLevel().Value()); }, "0",
         "holds a float, not an integer"},
        {"OB_EnableMusic", [](auto& s) { s.SetString("OB_EnableMusic", "yes"); },
         [] { return std::to_string(DataManager::EnableMusic().Value()); }, "1", "holds text"},
        {"OB_PlayerPseudo", [](auto& s) { s.SetInt("OB_PlayerPseudo", 12); },
         [] { return DataManager::Pseudo().Value().substr(0, 7); }, "Player#",
         "holds an integer, not text"},
        {"OB_XPSave_Amount", [](auto& s) { s.SetInt("OB_XPSave_Amount", -9); },
         [] { return std::to_string(game::XPSave::Load().Amount()); }, "0", "holds -9"},
        {level, [level](auto& s) { s.SetString(level, "max"); },
         [cardSave] { return std::to_string(cardSave()->Level()); }, "0", "holds text"},
        {copies, [copies](auto& s) { s.SetInt(copies, -5); },
         [cardSave] { return std::to_string(cardSave()->Amount()); }, "0", "holds -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + ": " + c.problem);
        c.damage(Store());
        eng::LogCapture log;  // managers read some values as they start
        Restart();
        EXPECT_EQ(c.read(), c.expected);
        // The second read must find the value already reset. If the reset were not kept, it would
        // log again and the count below would be 2.
        EXPECT_EQ(c.read(), c.expected);
        // This has to stop the test on failure, because the next line's message takes the first
        // warning from the list.
        ASSERT_EQ(Warnings(log, c.key), 1);
        EXPECT_TRUE(log.ContainsSubstring(c.problem)) << log.Messages(eng::LogLevel::Warning)[0];

        // The reset reached the store: the next launch reads the default without a word.
        eng::LogCapture next;
        Restart();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(Warnings(next, c.key), 0);
    }
}

TEST_F(DamagedSaveValues, SoundValuesAreReadWithoutAWord) {
    // Ordinary values must come through unchanged, which guards against checks that are too strict
    // and reset good saves.
    Store().SetInt("OB_Cur_Soft", 250);
    Store().SetInt("OB_EnableMusic", 2);  // any integer but 1 is off, and not damage
    Store().SetInt(DeckCardSave::AmountKey("sloop"), 4);
    Restart();
    eng::LogCapture log;
    EXPECT_EQ(DataManager::Soft(), 250);
    EXPECT_FALSE(DataManager::EnableMusic().Value());
    EXPECT_EQ(DeckCardSave::Load(card, false)->Amount(), 4);
    EXPECT_TRUE(log.Messages(eng::LogLevel::Warning).empty());
}

TEST_F(DamagedSaveValues, CountersStopAtTheirLimits) {
    // Here add goes through the game's normal way of earning, while prepare writes straight to the
    // store.
    struct Case {
        const char* counter;
        std::function<void()> prepare;  // puts the counter near its limit
        std::function<void()> add;
        std::function<int()> read;
    };
    // Each gain is larger than the room left: coins start 3 below INT_MAX and gain 100, gems 1
    // below and gain 5, card copies 2 below and gain 50. Signed overflow is undefined in C++, so
    // the limit has to be applied without first forming the plain sum in an int. The XP case needs
    // level 2, the top one here, since below it XP would be spent on level-ups.
    const std::vector<Case> cases = {
        {"coins", [this] { Store().SetInt("OB_Cur_Soft", INT_MAX - 3); },
         [] {
             DataManager::AddSoft(100, "Victory", DataManager::CurrencyTransactionType::Gameplay);
         },
         [] { return DataManager::Soft(); }},
        {"gems", [this] { Store().SetInt("OB_Cur_Hard", INT_MAX - 1); },
         [] { DataManager::AddHard(5, "Chest", DataManager::CurrencyTransactionType::Gameplay); },
         [] { return DataManager::Hard(); }},
        {"XP at the top level",
         [this] {
             Store().SetInt("OB_XPSave_Amount", INT_MAX - 10);
             Store().SetInt("OB_PlayerLevel", 2);
         },
         [this] { xp->AddXP(1000); }, [] { return game::XPSave::Load().Amount(); }},
        {"card copies", [this] { Store().SetInt(DeckCardSave::AmountKey("sloop"), INT_MAX - 2); },
         [this] { deck->CollectCards("sloop", 50); },
         [this] { return DeckCardSave::Load(card, false)->Amount(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        c.prepare();
        // The restart comes between prepare and add, so the managers begin from the value just
        // written to the store.
        Restart();
        c.add();
        EXPECT_EQ(c.read(), INT_MAX);
        // The first gain crosses the limit; this one starts exactly on it, with no room left, and
        // must change nothing.
        c.add();
        EXPECT_EQ(c.read(), INT_MAX);
    }
}

}  // namespace
