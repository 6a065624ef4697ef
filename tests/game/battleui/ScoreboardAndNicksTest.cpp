// The scoreboard's names and wins, and the opponent name pool it reads the rival from.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/ui/Marcador.h"
#include "game/progression/EnemyNickManager.h"
#include "tests/game/battleui/ScreensTestSupport.h"

namespace screenstest {
namespace {

using game::EnemyNickManager;

// Builds a small scoreboard with four texts and compares them with the stored names and the
// match's wins, then checks the pool that opponent names are drawn from. Board and pool meet in
// the preferences store: the pool's active nick is kept under a key, and the board reads the rival
// from there. A change in the store reaches the board only when it refreshes, so names are set
// before Build or followed by an explicit refresh.
class ScoreboardTest : public ScreensTest {
  protected:
    game::Marcador* Build() {
        game::Marcador* board = nullptr;
        // AddComponent runs before the texts are assigned, yet the board shows names without a
        // step after Build. Creating and wiring it in one batch keeps the two together.
        eng::World::Batch([&] {
            auto* rect = eng::RectTransform::Create("Marcador");
            board = rect->gameObject().AddComponent<game::Marcador>();
            board->nickJugador = playerName = MakeText(rect->transform(), "Player");
            board->puntuacionJugador = playerWins = MakeText(rect->transform(), "PlayerWins");
            board->nickRival = rivalName = MakeText(rect->transform(), "Rival");
            board->puntuacionRival = rivalWins = MakeText(rect->transform(), "RivalWins");
        });
        return board;
    }
    eng::Text *playerName = nullptr, *playerWins = nullptr, *rivalName = nullptr,
              *rivalWins = nullptr;
};

TEST_F(ScoreboardTest, ShowsTheNamesAndTheMatchWins) {
    eng::PreferencesStore::Get().SetString("PlayerName", "Marina");
    EnemyNickManager::Instance()->ForceTutoEnemyNick();
    MakeManager();
    game::Marcador* board = Build();
    runtime.Step();
    EXPECT_EQ(playerName->text(), "Marina");
    EXPECT_EQ(rivalName->text(), "Tutor Bot");
    EXPECT_EQ(playerWins->text(), "0");
    EXPECT_EQ(rivalWins->text(), "0");

    eng::PreferencesStore::Get().SetString("ActiveEnemyNick", "Respawn");
    // Storing a new nick doesn't change the board by itself; this call reads it again.
    board->RefrescarNickRival();
    EXPECT_EQ(rivalName->text(), "Respawn");
}

TEST_F(ScoreboardTest, WithoutAStoredNameThePlayerIsPlayer) {
    Build();
    EXPECT_EQ(playerName->text(), "Player");
    EXPECT_FALSE(EnemyNickManager::HasInstance()) << "the board does not create the name pool";
}

TEST_F(ScoreboardTest, TheNamePoolHoldsTheTutorTenPlayerNamesAndShortHandles) {
    const auto& nicks = EnemyNickManager::Instance()->enemyNicks();
    // One tutor, ten player names and 290 handles make 301.
    ASSERT_EQ(nicks.size(), 301u);
    EXPECT_EQ(nicks[0], "Tutor Bot");
    int playerNames = 0;
    std::set<std::string> unique(nicks.begin(), nicks.end());
    EXPECT_EQ(unique.size(), nicks.size());
    for (size_t i = 1; i < nicks.size(); ++i) {
        const std::string& nick = nicks[i];
        // "Player" has 6 characters, so a length of 10 leaves four, which must all be digits:
        // Player0427 counts, while Playerette goes on to the handle checks.
        if (nick.size() == 10 && nick.rfind("Player", 0) == 0 &&
            nick.find_first_not_of("0123456789", 6) == std::string::npos) {
            ++playerNames;
            continue;
        }
        EXPECT_GE(nick.size(), 3u) << nick;
        EXPECT_LE(nick.size(), 12u) << nick;
    }
    EXPECT_EQ(playerNames, 10);
}

TEST_F(ScoreboardTest, TheActiveOpponentIsNeverTheTutorUnlessForced) {
    EnemyNickManager* nicks = EnemyNickManager::Instance();
    EXPECT_FALSE(eng::PreferencesStore::Get().HasKey(EnemyNickManager::ActiveEnemyNickKey));
    // With no nick stored yet, the first call has to draw one; the second must return the same.
    const std::string first = nicks->GetActiveEnemyNick();
    EXPECT_NE(first, "Tutor Bot");
    EXPECT_EQ(nicks->GetActiveEnemyNick(), first) << "kept until the next draw";
    // Draws are random, so a single one would show little; the assert stops at the first draw that
    // yields the tutor.
    for (int i = 0; i < 400; ++i) {
        nicks->RefreshActiveEnemyNick();
        ASSERT_NE(nicks->GetActiveEnemyNick(), "Tutor Bot");
    }
    nicks->ForceTutoEnemyNick();
    EXPECT_EQ(nicks->GetActiveEnemyNick(), "Tutor Bot");
    EXPECT_EQ(EnemyNickManager::Instance(), nicks) << "one manager";
}

}  // namespace
}  // namespace screenstest
