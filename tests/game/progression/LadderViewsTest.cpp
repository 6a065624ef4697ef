/*
 * Builds the leaderboard and crown river pages through their builder functions, steps frames and
 * reads the resulting rows, texts and buttons back from the object tree. The fixture installs a
 * short reward track in LadderContent's shared state before a page is built, because the river
 * takes its length and milestones from there, and resets it afterwards. The remaining tests need
 * no scene: they load or parse ladder.json text and check the success flag, the fallback and the
 * wording of errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/content/Content.h"
#include "game/progression/LadderContent.h"
#include "game/progression/MenuRewardItem.h"
#include "game/progression/RankManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/ui/CrownRiver.h"
#include "game/progression/ui/LeaderboardTab.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

// A menu page as the menu scene gives it: a RectTransform on a portrait canvas.
eng::GameObject& Page(eng::Vec2 size) {
    auto* canvas = eng::GameObject::Create("Menu")->AddComponent<eng::Canvas>();
    canvas->setReferenceResolution({1080, 1920});
    eng::RectTransform* page = eng::RectTransform::Create("Page", &canvas->rectTransform());
    page->setSizeDelta(size);
    return page->gameObject();
}

// Depth-first search by name below the given transform, which is not tested itself. A child is
// compared before its own subtree and before later siblings, so the first match in that order
// wins; null means no match.
eng::Transform* FindDeep(eng::Transform& from, const std::string& name) {
    for (eng::Transform* child : from.children()) {
        if (child->gameObject().name() == name) return child;
        if (eng::Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

class LadderViewsTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateManagers(
            econtest::MakeDeck({econtest::MakeCard("ram_sloop", game::Rarity::Common, true),
                                econtest::MakeCard("iron_ram", game::Rarity::Rare)}));
        eng::SceneManager::Register("SampleScene", [this] { ++battlesLoaded; });
        // A track of 20 wins with milestones at 5 and 10 lets a score of 7 sit between them, with
        // one reached and one not. The first grants 10 coins, the second a card that exists in the
        // deck above.
        LadderContent track;
        track.maxWins = 20;
        track.milestones = {{"first", 5, "", 10}, {"second", 10, "iron_ram", 0}};
        game::LadderContent::Set(track);
    }
    // The track and the scene registry outlive a single test, and the registered callback captures
    // this, so both are cleared before the base fixture shuts down.
    void TearDown() override {
        game::LadderContent::Reset();
        eng::SceneManager::ClearRegistry();
        EconomyTest::TearDown();
    }
    using LadderContent = game::LadderContent;
    int battlesLoaded = 0;
};

TEST_F(LadderViewsTest, LeaderboardTabShowsThePlayerRowAndScrollsToIt) {
    Store().SetInt("totalWins", 0);
    Store().SetString("PlayerName", "Ahab");
    eng::LogCapture log;
    eng::World world;
    eng::GameObject& page = Page({1080, 1500});
    game::BuildLeaderboardTab(world, page);
    runtime.Step(8);

    game::RankManager* ladder = game::RankManager::Instance();
    ASSERT_NE(ladder, nullptr);
    ASSERT_EQ(ladder->rows().size(), 20u);
    // Index 17 is the gap in the list: its name reads "..." and its crown is hidden. Ordinary rows
    // resume at 18, and the player sits at 19.
    eng::Transform& separator = ladder->rows()[17]->transform();
    EXPECT_EQ(separator.Find("Text_Name")->gameObject().GetComponent<eng::Text>()->text(), "...");
    EXPECT_FALSE(separator.Find("Crown")->gameObject().activeSelf());
    EXPECT_TRUE(ladder->rows()[18]->transform().Find("Crown")->gameObject().activeSelf());

    // The player's row is the last: the list sits at its bottom.
    EXPECT_TRUE(log.Contains("[RankManager] Scroll a jugador en índice 19/20, posición: 0"));
    EXPECT_NEAR(ladder->scrollRect->verticalNormalizedPosition(), 0, 0.01f);
    auto* countdown =
        FindDeep(page.transform(), "Countdown")->gameObject().GetComponent<eng::Text>();
    EXPECT_EQ(countdown->text(), "Ends in: 7d 00h");
    auto* summary = FindDeep(page.transform(), "Summary")->gameObject().GetComponent<eng::Text>();
    // Zero wins put the player at rank 100, where a single crown is enough to move up.
    EXPECT_EQ(summary->text(), "Your rank: #100  ·  1 more crown to climb");
}

TEST_F(LadderViewsTest, CrownRiverFillsAndItsMilestonesCanBeClaimed) {
    // A stored play count keeps the river from leaving for the tutorial battle; the last check of
    // this test confirms that none was loaded.
    Store().SetInt("totalPlays", 2);
    Store().SetInt("totalWins", 7);
    eng::World world;
    eng::GameObject& page = Page({1000, 320});
    game::BuildCrownRiver(world, page);
    runtime.Step();
    game::UIManager* river = game::UIManager::Instance();
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->maxWins, 20);
    auto* count = FindDeep(page.transform(), "Count")->gameObject().GetComponent<eng::Text>();
    // displayedWins is not set, so the label starts from 0 although totalWins is already 7. The 20
    // comes from the fixture's track.
    EXPECT_EQ(count->text(), "0/20");

    // Seven crowns 0.3 s apart with a one second flight take about 6 * 0.3 + 1 = 2.8 s, well
    // inside the limit. The fill then stands at 7 / 20 = 0.35.
    ASSERT_TRUE(runtime.RunUntil([&] { return !river->IsAnimating(); }, 6));
    EXPECT_EQ(count->text(), "7/20");
    EXPECT_FLOAT_EQ(river->fillRiver->fillAmount(), 0.35f);
    EXPECT_EQ(Store().GetInt("displayedWins", 0), 7);

    // Finds a milestone by its object name, the prefix plus the id from the track.
    auto item = [&](const char* id) {
        return FindDeep(page.transform(), std::string("Milestone_") + id)
            ->gameObject()
            .GetComponent<game::MenuRewardItem>();
    };
    using State = game::MenuRewardItem::RewardState;
    EXPECT_EQ(item("first")->GetCurrentState(), State::Active);
    EXPECT_EQ(item("second")->GetCurrentState(), State::Disabled);
    EXPECT_FALSE(item("second")->rewardButton->IsInteractable());

    // The balance is read beforehand so that the check covers only the gain, whatever the fixture
    // starts with.
    const int soft = game::DataManager::Soft();
    item("first")->rewardButton->Press();
    // A press on the unreached milestone has no effect: its claim key stays 0 and the balance
    // rises by the first reward alone.
    item("second")->rewardButton->Press();
    // The claimed item is hidden only after its effect has played, so the test gives it a second.
    runtime.RunSeconds(1);
    EXPECT_EQ(game::DataManager::Soft(), soft + 10);
    EXPECT_FALSE(item("first")->gameObject().activeSelf());
    EXPECT_EQ(Store().GetInt("reward_first", 0), 1);
    EXPECT_EQ(Store().GetInt("reward_second", 0), 0);
    EXPECT_EQ(battlesLoaded, 0);
}

// Unlike the test above, no totalPlays is stored, and that alone turns opening the menu into a
// battle load.
TEST_F(LadderViewsTest, TheMenuOfAFreshInstallLeavesForTheTutorialBattle) {
    eng::World world;
    game::BuildCrownRiver(world, Page({1000, 320}));
    runtime.Step(2);
    EXPECT_EQ(battlesLoaded, 1);
    EXPECT_EQ(Store().GetString("ActiveEnemyNick"), "Tutor Bot");
}

TEST(LadderContentFile, ShippedTrackReadsCleanAndBrokenOnesAreNamed) {
    // Card ids a milestone may grant. The built-in fallback text is parsed against the same list,
    // so it must not name other cards.
    const std::vector<std::string> ships = {"iron_ram", "ram_sloop"};
    const auto shipped = game::LadderContent::LoadFrom(game::Content::SourceContentDir());
    EXPECT_TRUE(shipped.Ok) << (shipped.Errors.empty() ? "" : shipped.Errors.front());
    EXPECT_FALSE(shipped.IsFallback);
    EXPECT_EQ(shipped.maxWins, 100);
    EXPECT_GE(shipped.milestones.size(), 5u);
    EXPECT_TRUE(game::LadderContent::Parse(game::LadderContent::FallbackText(), ships).Ok);

    struct Case {
        const char* text;
        const char* error;
    };
    // Milestone errors carry the index and the id. Rules between entries are reported at the later
    // one: a repeated id, or a requirement falling from 9 to 6, is blamed on milestones[1].
    const Case cases[] = {
        {R"({"maxWins": 0, "milestones": []})", "ladder.json: field \"maxWins\""},
        {R"({"maxWins": 50, "milestones": [{"id": "a", "requiredWins": 60, "coins": 5}]})",
         "ladder.json: milestones[0] \"a\": field \"requiredWins\""},
        {R"({"maxWins": 50, "milestones": [{"id": "a", "requiredWins": 5, "card": "ghost_ship"}]})",
         "ladder.json: milestones[0] \"a\": field \"card\": \"ghost_ship\" is not a ship card id"},
        {R"({"maxWins": 50, "milestones": [{"id": "a", "requiredWins": 5, "coins": 1},
                                          {"id": "a", "requiredWins": 6, "coins": 1}]})",
         "ladder.json: milestones[1] \"a\": field \"id\": the same id is used twice"},
        {R"({"maxWins": 50, "milestones": [{"id": "a", "requiredWins": 5}]})",
         "ladder.json: milestones[0] \"a\": grants neither a card nor coins"},
        {R"({"maxWins": 50, "milestones": [{"id": "a", "requiredWins": 9, "coins": 1},
                                          {"id": "b", "requiredWins": 6, "coins": 1}]})",
         "ladder.json: milestones[1] \"b\": field \"requiredWins\": must not be lower"},
        {"[1, 2]", "ladder.json: the top level must be an object"},
        {"{", "ladder.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        const auto read = game::LadderContent::Parse(c.text, ships);
        EXPECT_FALSE(read.Ok) << c.text;
        // Must stop the test here, as calling front() on an empty vector is undefined.
        ASSERT_FALSE(read.Errors.empty()) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test and the
        // table may leave out the tail of a message.
        EXPECT_EQ(read.Errors.front().rfind(c.error, 0), 0u) << read.Errors.front();
    }
}

// A failed load still returns a usable track: Ok is false and the error is kept, while the
// milestones come from the fallback.
TEST(LadderContentFile, AMissingFileFallsBackToTheBuiltInTrack) {
    test::TempDir empty;
    const auto read = game::LadderContent::LoadFrom(empty.path());
    EXPECT_FALSE(read.Ok);
    EXPECT_TRUE(read.IsFallback);
    EXPECT_FALSE(read.milestones.empty());
    ASSERT_FALSE(read.Errors.empty());
    EXPECT_NE(read.Errors.front().find("cannot be read"), std::string::npos);
}

}  // namespace
