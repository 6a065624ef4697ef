/*
 * Checks the ladder that ranks the local player by wins among 99 rivals, and the leaderboard rows
 * built from it. Start puts the player's wins and name in the preferences store, hangs a ladder on
 * a new page and runs one frame, in which the ladder reads the store and builds its rows. The
 * tests then compare two lists: the full ranking of 100 entries, and the shorter one for display,
 * which can add a separator row to keep the player in view. Store changes made after that frame
 * show up once the ladder is told to reload or refresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/progression/RankManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::RankEntry;
using game::RankManager;

// A row as the leaderboard builds it: an image with three named labels.
eng::ObjectTemplate RowTemplate() {
    // The RectTransform has to be added first, because the labels are parented to it through
    // GetComponent. The three label names are the ones LabelOf looks up later.
    return {"Row", [](eng::GameObject& root) {
                root.AddComponent<eng::RectTransform>();
                root.AddComponent<eng::UIImage>();
                for (const char* name : {"Text_Num", "Text_Name", "Text_Score"}) {
                    eng::RectTransform* label =
                        eng::RectTransform::Create(name, root.GetComponent<eng::RectTransform>());
                    label->gameObject().AddComponent<eng::Text>();
                }
            }};
}

// Each test gets a new fixture, and so its own runtime. The wall clock is held at kNow for the
// length of a test and its source is cleared afterwards, since it is set through a static call and
// does not go away with the fixture.
class RankManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::WallClock::SetSource([] { return kNow; });
    }
    void TearDown() override { eng::WallClock::SetSource({}); }

    // A ladder started on a page with `wins` stored for the player "Me".
    RankManager* Start(int wins, bool withRows = true) {
        auto& store = eng::PreferencesStore::Get();
        store.SetInt("totalWins", wins);
        store.SetString("PlayerName", "Me");
        eng::RectTransform* page = eng::RectTransform::Create("Page");
        parent = eng::RectTransform::Create("Rows", page);
        auto* ladder = page->gameObject().AddComponent<RankManager>();
        if (withRows) {
            ladder->rankingParent = parent;
            ladder->rankRowTemplate = RowTemplate();
        }
        // The colours are set even without rows, so withRows decides just whether the ladder has a
        // parent and a template to build with.
        ladder->playerRowColor = kPlayerColor;
        ladder->restRowColor = kRestColor;
        // The ladder builds its rows in this frame, not inside AddComponent, which is why the
        // fields above can still be set after the component exists. Moving the step up would leave
        // it without template, parent and colours.
        runtime.Step();
        return ladder;
    }

    // Reduces entries to their rank numbers, so that order, numbering and length are compared in
    // one expectation. A separator shows up as -1.
    static std::vector<int> Ranks(const std::vector<RankEntry>& entries) {
        std::vector<int> ranks;
        for (const auto& e : entries) ranks.push_back(e.rank);
        return ranks;
    }
    // Both ends are included: Range(1, 3) gives 1, 2, 3. If from is greater than to, the result is
    // empty.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
    // The row must have a child of this name that carries a Text, as RowTemplate builds it; the
    // pointers are followed without a check.
    static std::string LabelOf(eng::GameObject& row, const char* child) {
        return row.transform().Find(child)->gameObject().GetComponent<eng::Text>()->text();
    }

    static constexpr int64_t kNow = 1'800'000'000;
    // The two colours differ in red, green and blue, so a row painted with the wrong one fails the
    // comparison.
    static constexpr eng::Color kPlayerColor{0.1f, 0.8f, 0.3f, 1};
    static constexpr eng::Color kRestColor{0.2f, 0.3f, 0.6f, 1};
    test::TestRuntime runtime;
    // Null until Start runs, then the container on the page made last. The ladder gets it as
    // rankingParent only when rows are wanted.
    eng::RectTransform* parent = nullptr;
};

TEST_F(RankManagerTest, PlayerPlacementAmongTheRivals) {
    struct Case {
        int wins;
        int rank;
        int winsToNext;
        const char* above;  // the entry one rank higher, "" for none
        const char* below;
    };
    // On equal wins the player stands below the rivals, so reaching the next rank takes the gap to
    // the entry above plus one. With 0 wins the entry above also has 0, giving 0 - 0 + 1 = 1. At
    // rank 1 there is nobody to pass, and the answer is 0.
    const Case cases[] = {
        {0, 100, 1, "zero_tide", ""},
        {3, 97, 1, "SeagullSteve", "dockside.dan"},  // a tie: the rival stays above
        {50, 33, 1, "Trawler_Ted", "SeaFoam_Frank"},
        {67, 20, 1, "GunwaleGrace", "Helm.Hunter"},  // below both rivals with 67
        {120, 1, 0, "", "KrakenKris_27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wins " + std::to_string(c.wins));
        RankManager* ladder = Start(c.wins, false);
        ASSERT_EQ(ladder->rivals().size(), 99u);
        const auto ranking = ladder->GetCurrentRanking();
        ASSERT_EQ(ranking.size(), 100u);
        EXPECT_EQ(ladder->GetPlayerRank(), c.rank);
        EXPECT_EQ(ladder->GetWinsToNextRank(), c.winsToNext);
        EXPECT_EQ(Ranks(ranking), Range(1, 100));
        // Ranks count from 1 and indices from 0. For rank 33 the player is at index 32, the entry
        // above at 31 and the one below at 33; the conditions further down keep ranks 1 and 100
        // from reading outside the list.
        const RankEntry& player = ranking[static_cast<size_t>(c.rank - 1)];
        EXPECT_TRUE(player.isLocalPlayer);
        EXPECT_EQ(player.playerName, "Me");
        EXPECT_EQ(c.rank > 1 ? ranking[static_cast<size_t>(c.rank - 2)].playerName : "", c.above);
        EXPECT_EQ(c.rank < 100 ? ranking[static_cast<size_t>(c.rank)].playerName : "", c.below);
        // The ladder is removed at once, so the next case starts without it.
        eng::World::DestroyImmediate(&ladder->gameObject());
    }
}

TEST_F(RankManagerTest, EqualScoresKeepTheRivalsListOrder) {
    // With 0 wins the player is last, so the indices before 99 hold rivals alone and do not shift.
    RankManager* ladder = Start(0, false);
    const auto ranking = ladder->GetCurrentRanking();
    // Tempest_Tom25 comes before Leeward.Luke in the list; both have 85.
    EXPECT_EQ(ranking[7].playerName, "Tempest_Tom25");
    EXPECT_EQ(ranking[8].playerName, "Leeward.Luke");
    for (size_t i = 1; i < ranking.size(); ++i)
        EXPECT_GE(ranking[i - 1].totalWins, ranking[i].totalWins);
}

TEST_F(RankManagerTest, ShownRowsKeepThePlayerInView) {
    struct Case {
        int wins;
        int maxRows;
        std::vector<int> ranks;  // -1: the "..." row
    };
    // Builds an expected list from ranks 1 to n followed by the tail.
    auto top = [](int n, std::vector<int> tail) {
        std::vector<int> out = Range(1, n);
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    // A player beyond maxRows costs the top list three places: 20 - 3 = 17 top ranks, the
    // separator, then the player with both neighbours, 17 + 1 + 3 = 21 rows. In last place one
    // neighbour is absent, which gives 20. With maxRows 10 it is 7 + 1 + 3 = 11.
    const Case cases[] = {
        {0, 20, top(17, {-1, 99, 100})},      // last: no row below the player
        {50, 20, top(17, {-1, 32, 33, 34})},  // both neighbours: one row more
        {67, 20, Range(1, 20)},               // rank 20 fits: no separator
        {120, 20, Range(1, 20)},
        {50, 10, top(7, {-1, 32, 33, 34})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wins " + std::to_string(c.wins) + ", rows " + std::to_string(c.maxRows));
        RankManager* ladder = Start(c.wins, false);
        // No new frame is needed after this change, because GetEntriesToDisplay works from the
        // current field value when called.
        ladder->maxDisplayedRanks = c.maxRows;
        const auto shown = ladder->GetEntriesToDisplay();
        EXPECT_EQ(Ranks(shown), c.ranks);
        for (const auto& e : shown) {
            if (e.IsSeparator()) {
                EXPECT_EQ(e.playerName, "...");
                EXPECT_EQ(e.totalWins, 0);
                EXPECT_FALSE(e.isLocalPlayer);
            }
        }
        // With this off the list is cut at maxRows, even if the player is ranked further down.
        ladder->showPlayerAlways = false;
        EXPECT_EQ(Ranks(ladder->GetEntriesToDisplay()), Range(1, c.maxRows));
        eng::World::DestroyImmediate(&ladder->gameObject());
    }
}

TEST_F(RankManagerTest, RowsShowRankNameScoreAndColour) {
    RankManager* ladder = Start(0);
    const auto& rows = ladder->rows();
    ASSERT_EQ(rows.size(), 20u);
    struct Expect {
        size_t row;
        const char *num, *name, *score;
        eng::Color color;
    };
    // The indices follow the display list for rank 100: rows 0 to 16 hold #1 to #17, row 17 the
    // separator, rows 18 and 19 hold #99 and #100. The first three places have their own colours,
    // and the separator takes the ordinary one.
    const Expect expects[] = {
        {0, "#1", "KrakenKris_27", "112", ladder->firstPlaceColor},
        {1, "#2", "Captain.Aria", "107", ladder->secondPlaceColor},
        {2, "#3", "PoseidonPrime27", "101", ladder->thirdPlaceColor},
        {6, "#7", "Stormrider_25", "87", kRestColor},
        {17, "", "...", "", kRestColor},
        {18, "#99", "zero_tide", "0", kRestColor},
        {19, "#100", "Me", "0", kPlayerColor},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE("row " + std::to_string(e.row));
        eng::GameObject& row = *rows[e.row].Get();
        EXPECT_EQ(&row.transform().parent()->gameObject(), &parent->gameObject());
        EXPECT_EQ(LabelOf(row, "Text_Num"), e.num);
        EXPECT_EQ(LabelOf(row, "Text_Name"), e.name);
        EXPECT_EQ(LabelOf(row, "Text_Score"), e.score);
        const eng::Color c = row.GetComponent<eng::UIImage>()->color();
        // The colours are compared channel by channel and exactly, which works because they should
        // arrive as they were set, without arithmetic.
        EXPECT_EQ(std::tie(c.r, c.g, c.b, c.a),
                  std::tie(e.color.r, e.color.g, e.color.b, e.color.a));
    }
}

TEST_F(RankManagerTest, FirstPlacePlayerGetsThePlayerColour) {
    // 120 wins beat the best rival's 112, so row 0 is the player's. Both the first-place colour
    // and the player colour could apply to it, and the player colour wins.
    RankManager* ladder = Start(120);
    const eng::Color c = ladder->rows()[0]->GetComponent<eng::UIImage>()->color();
    EXPECT_EQ(LabelOf(*ladder->rows()[0].Get(), "Text_Name"), "Me");
    EXPECT_EQ(std::tie(c.r, c.g, c.b), std::tie(kPlayerColor.r, kPlayerColor.g, kPlayerColor.b));
}

TEST_F(RankManagerTest, RefreshReplacesTheRowsAndScrollsToThePlayerWhenLaidOut) {
    // Opened before Start, because the messages checked below are logged while the ladder is being
    // set up.
    eng::LogCapture log;
    RankManager* ladder = Start(50);
    // Rank 33 lies outside the 20 rows: 17 top ranks, a separator and three rows around the player
    // make 21.
    EXPECT_EQ(ladder->rows().size(), 21u);
    EXPECT_TRUE(log.Contains("[RankManager] Inicializados 99 rivales"));
    EXPECT_TRUE(log.Contains("[RankManager] Datos del jugador: Me - 50 victorias"));
    EXPECT_TRUE(log.Contains("[RankManager] Ranking generado con 100 entradas"));
    EXPECT_TRUE(log.Contains("[RankManager] Fila creada: #33 Me - 50 victorias"));
    EXPECT_TRUE(log.Contains("[RankManager] Fila creada: #-1 ... - 0 victorias"));

    // The ladder still holds 50 wins here. RefreshRanking has to read the store again for the
    // player to move to rank 1, where 20 rows are enough.
    eng::PreferencesStore::Get().SetInt("totalWins", 120);
    ladder->RefreshRanking();
    runtime.Step();  // the old rows go at the end of the frame
    EXPECT_EQ(ladder->rows().size(), 20u);
    EXPECT_EQ(parent->transform().childCount(), 20);
    EXPECT_EQ(ladder->GetPlayerRank(), 1);
    // No scroll view on this page: nothing to scroll, no warning.
    runtime.Step(6);
    EXPECT_TRUE(log.Messages(eng::LogLevel::Warning).empty());
}

TEST_F(RankManagerTest, MissingRowPartsAreReportedOncePerRow) {
    eng::LogCapture log;
    RankManager* ladder = Start(0, false);
    EXPECT_TRUE(ladder->rows().empty());
    const auto errors = log.Messages(eng::LogLevel::Error);
    // One error for each entry that should have become a row: 17 top ranks, the separator, #99 and
    // #100. A player in mid-table would give 21.
    ASSERT_EQ(errors.size(), 20u);
    EXPECT_EQ(errors[0], "[RankManager] Faltan referencias: rankRowTemplate y rankingParent");
}

TEST_F(RankManagerTest, EmptyStoredNameReadsAsPlayer) {
    auto& store = eng::PreferencesStore::Get();
    RankManager* ladder = Start(5, false);
    store.SetString("PlayerName", "");
    // LoadPlayerData is called after each change to the store, as the getters report what was
    // loaded last. The wins stay at 5 because their key is left alone.
    ladder->LoadPlayerData();
    EXPECT_EQ(ladder->GetPlayerName(), "Player");
    store.DeleteKey("PlayerName");
    ladder->LoadPlayerData();
    EXPECT_EQ(ladder->GetPlayerName(), "Player");
    EXPECT_EQ(ladder->GetPlayerWins(), 5);
}

}  // namespace
