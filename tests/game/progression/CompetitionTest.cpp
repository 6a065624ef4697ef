/*
 * Checks the weekly competition from its clock functions up to the ladder that uses them. The
 * clock tests cover turning times into stored text and back, and the countdown label. The ladder
 * tests then pin the wall clock, put an end time in the store and start a RankManager, which
 * either keeps that end or writes a new one seven days ahead. The label, the stored value and the
 * log lines have to agree on which of the two happened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/CompetitionClock.h"
#include "game/progression/RankManager.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace competition = game::competition;
// A fixed present in Unix seconds, so every expected text and end time follows from plain
// arithmetic.
constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kDay = 86400, kHour = 3600;

TEST(CompetitionClock, LocalTextRoundTripsAndRejectsNonDates) {
    for (int64_t t : {kNow, kNow + 7 * kDay + 5, int64_t{86400 * 365}}) {
        const std::string text = competition::FormatLocal(t);
        // Nineteen characters is the fixed width of "YYYY-MM-DD HH:MM:SS", with every part padded
        // with zeros.
        EXPECT_EQ(text.size(), 19u);
        EXPECT_EQ(competition::ParseLocal(text), t) << text;
    }
    // February 31, month 13 and hour 24 must be refused and not rolled over into the next day or
    // year. The others have the right numbers in the wrong form: trailing text, missing padding,
    // or a "T" as separator.
    for (const char* bad :
         {"", "garbage", "2026-02-31 10:00:00", "2026-13-01 10:00:00", "2026-01-01 24:00:00",
          "2026-01-01 10:00:00x", "2026-1-1 1:0:0", "2026-01-01T10:00:00"}) {
        EXPECT_FALSE(competition::ParseLocal(bad).has_value()) << bad;
    }
}

TEST(CompetitionClock, CountdownTexts) {
    // Leftover seconds are cut off, never rounded up: 6 days, 5 hours and 59 seconds reads as 6d
    // 05h.
    EXPECT_EQ(competition::CountdownText(kNow + 6 * kDay + 5 * kHour + 59, kNow),
              "Ends in: 6d 05h");
    EXPECT_EQ(competition::CountdownText(kNow + 12 * kHour, kNow), "Ends in: 0d 12h");
    EXPECT_EQ(competition::CountdownText(kNow + 59, kNow), "Ends in: 0d 00h");
    // No time left counts as ended, while 59 seconds left still reads as a running 0d 00h.
    EXPECT_EQ(competition::CountdownText(kNow, kNow), "Competition Ended");
    EXPECT_EQ(competition::CountdownText(kNow - 1, kNow), "Competition Ended");
    EXPECT_EQ(competition::CountdownText(std::nullopt, kNow), "Ends in: --d --h");
}

class CompetitionStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time stands still for the ladder, so the frame it steps does not eat into the countdown.
        // TearDown clears the source so that later tests do not inherit it.
        eng::WallClock::SetSource([] { return kNow; });
    }
    void TearDown() override { eng::WallClock::SetSource({}); }

    // Starts a ladder with a countdown label; returns the label's text.
    std::string StartLadder() {
        eng::RectTransform* page = eng::RectTransform::Create("Page");
        auto* label =
            eng::RectTransform::Create("Countdown", page)->gameObject().AddComponent<eng::Text>();
        auto* ladder = page->gameObject().AddComponent<game::RankManager>();
        // The label is set before the first frame, so the ladder already has it when it starts.
        // The text is copied out before the page, and the label with it, is destroyed; destroying
        // at once leaves no old ladder running in the next case.
        ladder->countdownText = label;
        runtime.Step();
        const std::string text = label->text();
        eng::World::DestroyImmediate(&page->gameObject());
        return text;
    }
    std::string StoredEnd() {
        return eng::PreferencesStore::Get().GetString("competitionEndTime", "");
    }

    test::TestRuntime runtime;
};

TEST_F(CompetitionStartTest, StoredEndDecidesBetweenCountdownAndANewWeek) {
    struct Case {
        const char* what;
        // No value means that the key is deleted, which is a different case from a stored empty
        // string.
        std::optional<std::string> stored;
        bool newWeek;
        const char* log;  // the line that explains the decision ("" for none)
        eng::LogLevel level;
        const char* countdown;
    };
    const std::string running = competition::FormatLocal(kNow + 6 * kDay + 5 * kHour + 30);
    // An end equal to the present already counts as over. An end more than seven days away cannot
    // come from a week set at the present time, so it is taken as a clock set back and replaced,
    // with a warning.
    const Case cases[] = {
        {"nothing stored", std::nullopt, true, "", eng::LogLevel::Info, "Ends in: 7d 00h"},
        {"empty", std::string(), true, "", eng::LogLevel::Info, "Ends in: 7d 00h"},
        {"running", running, false, "[InGameManager] Competición activa. Tiempo restante: 6d 5h",
         eng::LogLevel::Info, "Ends in: 6d 05h"},
        {"ended", competition::FormatLocal(kNow - 1), true,
         "[InGameManager] Competición terminada, configurando nueva semana", eng::LogLevel::Info,
         "Ends in: 7d 00h"},
        {"exactly now", competition::FormatLocal(kNow), true,
         "[InGameManager] Competición terminada, configurando nueva semana", eng::LogLevel::Info,
         "Ends in: 7d 00h"},
        {"clock set back", competition::FormatLocal(kNow + 7 * kDay + kHour), true,
         "[InGameManager] Fin de competición a más de 7 días (reloj atrasado), configurando nueva "
         "semana",
         eng::LogLevel::Warning, "Ends in: 7d 00h"},
        {"unreadable", std::string("next tuesday"), true,
         "[InGameManager] Formato de fecha de competición inválido, reconfigurando",
         eng::LogLevel::Warning, "Ends in: 7d 00h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& store = eng::PreferencesStore::Get();
        store.SetInt("totalWins", 42);
        if (c.stored)
            store.SetString("competitionEndTime", *c.stored);
        else
            store.DeleteKey("competitionEndTime");
        // Created anew for each case, after the store is prepared, so it holds the lines of this
        // ladder's start only.
        eng::LogCapture log;
        EXPECT_EQ(StartLadder(), c.countdown);
        const std::string fresh = competition::FormatLocal(kNow + 7 * kDay);
        // A running competition must keep its stored text unchanged. Only that case reads c.stored
        // here, and it does have a value.
        EXPECT_EQ(StoredEnd(), c.newWeek ? fresh : *c.stored);
        // Works in both directions: the line has to be there for a new week and absent when the
        // old one goes on.
        EXPECT_EQ(log.Contains("[InGameManager] Nueva competición configurada. Termina: " + fresh),
                  c.newWeek);
        if (*c.log) {
            ASSERT_TRUE(log.Contains(c.log));
            // Contains is given only the text, so the records are walked to check the level the
            // line was logged at.
            for (const auto& r : log.Records()) {
                if (r.message == c.log) {
                    EXPECT_EQ(r.level, c.level);
                }
            }
        }
        // A new week changes nothing else.
        EXPECT_EQ(store.GetInt("totalWins", 0), 42);
    }
}

}  // namespace
