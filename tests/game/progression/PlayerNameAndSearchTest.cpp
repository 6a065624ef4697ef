/*
 * Covers the player's name and the search for an opponent. Names are cleaned by a static function
 * and, through an input field, stored under PlayerName and written back to the field. The search
 * screen shows both players' names and levels, waits, reports an opponent and finally loads
 * SampleScene, with progress driven by stepped frames. EnemyNickManager supplies the opponent's
 * nick and keeps the tutorial one out of ordinary draws.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/EnemyNickManager.h"
#include "game/progression/SearchingOponent.h"
#include "game/progression/ui/ManagePlayerName.h"
#include "game/wallet/DataManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::ManagePlayerName;

TEST(PlayerName, TypedNamesAreTrimmedAndCut) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // White space is trimmed first and the rest cut to ten characters. "Ñandú Ñand" is ten
    // characters but 13 bytes in UTF-8, so a cut by bytes would come out shorter and could split a
    // letter.
    const Case cases[] = {
        {"  \tCaptainOfTheSevenSeas! \n", "CaptainOfT"},  // 20+ characters inside white space
        {" Bob ", "Bob"},
        {"ExactlyTen", "ExactlyTen"},
        {"Ñandú Ñandú Ñandú", "Ñandú Ñand"},  // ten characters, not ten bytes
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManagePlayerName::CleanName(c.typed), c.stored) << c.typed;
}

class PlayerNameFieldTest : public ::testing::Test {
  protected:
    // The step runs the component's start, which reads the stored name into the field. A test that
    // wants an existing name must store it before calling this.
    ManagePlayerName* Start() {
        eng::RectTransform* rect = eng::RectTransform::Create("NameField");
        field = rect->gameObject().AddComponent<eng::InputField>();
        auto* name = rect->gameObject().AddComponent<ManagePlayerName>();
        name->playerNameInputField = field;
        runtime.Step();
        return name;
    }
    eng::PreferencesStore& Store() { return eng::PreferencesStore::Get(); }
    test::TestRuntime runtime;
    eng::InputField* field = nullptr;
};

TEST_F(PlayerNameFieldTest, NewPlayerGetsANumberedName) {
    eng::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("ManagePlayerName Start"));
    const std::string name = Store().GetString("PlayerName");
    // "Player" and four digits make exactly ten characters, so a generated name fits the length
    // limit uncut.
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 6), "Player");
    const int number = std::stoi(name.substr(6));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9999);
    EXPECT_EQ(field->text(), name);
}

TEST_F(PlayerNameFieldTest, EditsAreStoredCleanAndAnEmptyEditRestores) {
    Store().SetString("PlayerName", "Ahab");
    ManagePlayerName* name = Start();
    EXPECT_EQ(field->text(), "Ahab");

    // After trimming, the first ten characters of "Moby Dick Hunter" end in the space. It stays,
    // because the trim comes before the cut.
    field->setText("   Moby Dick Hunter   ");
    name->SavePlayerName();
    EXPECT_EQ(Store().GetString("PlayerName"), "Moby Dick ");
    EXPECT_EQ(field->text(), "Moby Dick ");

    // Finishing the edit in the field keeps it, as the save button does.
    field->setText("  Ishmael ");
    field->onEndEdit.Invoke(field->text());
    EXPECT_EQ(Store().GetString("PlayerName"), "Ishmael");

    // White space cleans to an empty name, which is not stored; the field gets the last saved name
    // back.
    field->setText("  \t ");
    name->SavePlayerName();
    EXPECT_EQ(Store().GetString("PlayerName"), "Ishmael");
    EXPECT_EQ(field->text(), "Ishmael");
}

class SearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // DataManager keeps its values in shared state, so it is reset before the test and again
        // afterwards to keep levels from leaking between tests.
        game::DataManager::Reset();
        eng::SceneManager::Register("SampleScene", [this] { ++battlesLoaded; });
    }
    void TearDown() override {
        eng::SceneManager::ClearRegistry();
        game::DataManager::Reset();
    }

    eng::Text* Label(eng::RectTransform& parent, const char* name) {
        return eng::RectTransform::Create(name, &parent)->gameObject().AddComponent<eng::Text>();
    }

    test::TestRuntime runtime;
    int battlesLoaded = 0;
};

TEST_F(SearchTest, FindsAnOpponentThenLoadsTheBattle) {
    auto& store = eng::PreferencesStore::Get();
    store.SetString("PlayerName", "Ahab");
    game::DataManager::PlayerLevel().SetValue(4);
    eng::RectTransform* screen = eng::RectTransform::Create("Search");
    auto* search = screen->gameObject().AddComponent<game::SearchingOponent>();
    search->text = Label(*screen, "Status");
    search->text->setText("Searching...");
    search->playerNameText = Label(*screen, "PlayerName");
    search->playerLevelText = Label(*screen, "PlayerLevel");
    search->enemyNameText = Label(*screen, "EnemyName");
    search->enemyLevelText = Label(*screen, "EnemyLevel");
    const double start = eng::Time::time();
    runtime.Step();
    EXPECT_EQ(search->playerNameText->text(), "Ahab");
    EXPECT_EQ(search->playerLevelText->text(), "Level 4");  // the stored level, not plus one
    // The opponent's name stays blank while the search is running.
    EXPECT_EQ(search->enemyNameText->text(), "");

    ASSERT_TRUE(runtime.RunUntil([&] { return search->OpponentFound(); }, 4));
    const double found = eng::Time::time() - start;
    // The search lasts between 2 and 3 seconds; the upper bound allows two more frames of 1/60 s
    // for stepping.
    EXPECT_GE(found, 2.0);
    EXPECT_LE(found, 3.0 + 2.0 / 60);
    EXPECT_EQ(search->text->text(), "Opponent found");
    EXPECT_EQ(search->enemyNameText->text(), store.GetString("ActiveEnemyNick"));
    EXPECT_NE(search->enemyNameText->text(), "Tutor Bot");
    // The opponent is shown at the player's own level.
    EXPECT_EQ(search->enemyLevelText->text(), "Level 4");

    // The message changes between 1.4 and 1.55 s after the find, and the battle loads between 1.55
    // and 2.6 s. The short steps bracket both moments without relying on an exact frame.
    runtime.RunSeconds(1.4);
    EXPECT_EQ(search->text->text(), "Opponent found");
    runtime.RunSeconds(0.15);
    EXPECT_EQ(search->text->text(), "Get ready!");
    EXPECT_EQ(battlesLoaded, 0);
    runtime.RunSeconds(1.05);
    EXPECT_EQ(battlesLoaded, 1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "SampleScene");
}

TEST_F(SearchTest, DrawsNeverPickTheTutorialOpponentWhichStaysUntilTheNextSearch) {
    auto* nicks = game::EnemyNickManager::Instance();
    ASSERT_EQ(nicks->enemyNicks().size(), 301u);
    // Fresh install: the first read draws one.
    EXPECT_NE(nicks->GetActiveEnemyNick(), "Tutor Bot");
    // With 301 nicks, 3000 even draws would hit a given entry about ten times, so a tutorial nick
    // left in the pool would very likely show up.
    for (int i = 0; i < 3000; ++i) {
        nicks->RefreshActiveEnemyNick();
        ASSERT_NE(nicks->GetActiveEnemyNick(), "Tutor Bot");
    }
    nicks->ForceTutoEnemyNick();
    EXPECT_EQ(nicks->GetActiveEnemyNick(), "Tutor Bot");
    // The second read shows that reading does not draw again; the forced nick holds until a
    // refresh replaces it.
    EXPECT_EQ(nicks->GetActiveEnemyNick(), "Tutor Bot");
    nicks->RefreshActiveEnemyNick();
    EXPECT_NE(nicks->GetActiveEnemyNick(), "Tutor Bot");
}

}  // namespace
