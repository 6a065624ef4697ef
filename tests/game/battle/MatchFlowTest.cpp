// Whole matches on the frame loop: the round schedule, comeback, round and match ends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/Marcador.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Gives each test five cards of equal weight, three of them in the deck and two merely owned.
class MatchFlow : public BattleTest {
  protected:
    void SetUp() override {
        for (const char* id : {"sloop", "brig", "ketch", "galley", "frigate"}) AddShip(id);
        MakeDeck({"sloop", "brig", "ketch"}, {"galley", "frigate"});
    }
};

// Ships start at tier 1, so each tier above that is one upgrade: tiers 1, 2 and 3 add up to 0 + 1
// + 2 = 3.
int UpgradeCount(const game::Army& army) {
    int n = 0;
    for (auto& entry : army) n += entry->currentTier - 1;
    return n;
}

TEST_F(MatchFlow, DraftScheduleArmiesAndComebackPerRound) {
    // With wins alternating, seven rounds end at 4-3 at most, so a target of 7 keeps the match
    // going through the whole schedule.
    MakeField({.victoriesNeeded = 7});
    struct RoundRecord {
        int shipOffers = 0, upgradeOffers = 0;
        // -1 means that no ship offer came in the round, as opposed to an offer with nothing on
        // the water.
        int alliesAtFirstOffer = -1, enemiesAtFirstOffer = -1;
        std::vector<GameState> states;
    };
    std::map<int, RoundRecord> rounds;
    std::vector<int> roundChanges;
    manager->OnOfferShips.Add([&](const InGameManager::Definitions& offers) {
        EXPECT_EQ(offers.size(), 3u);
        auto& r = rounds[manager->currentRound()];
        // Only the first offer of a round records the fleets, which shows what was on the water
        // before that round's new ship was drafted.
        if (r.shipOffers++ == 0) {
            r.alliesAtFirstOffer = static_cast<int>(manager->allyUnits().size());
            r.enemiesAtFirstOffer = static_cast<int>(manager->enemyUnits().size());
        }
    });
    manager->OnOfferUpgrades.Add([&](const std::vector<game::UpgradeOffer>&) {
        ++rounds[manager->currentRound()].upgradeOffers;
    });
    manager->OnStateChanged.Add(
        [&](GameState s) { rounds[manager->currentRound()].states.push_back(s); });
    manager->OnRoundChanged.Add([&](int round, int, int) { roundChanges.push_back(round); });

    std::vector<int> aiUpgrades, playerUpgrades;
    eng::LogCapture log;
    for (int round = 1; round <= 7; ++round) {
        ASSERT_TRUE(PlayDrafts()) << "round " << round;
        ASSERT_EQ(manager->currentRound(), round);
        // Three ships come from round 1 and one more from each of rounds 2 to 5: round 1 gives 3,
        // round 2 gives 4, and rounds 5 to 7 all give 7.
        const int expectedSize = std::min(round, 5) + 2;
        EXPECT_EQ(manager->GetPlayerArmySize(), expectedSize) << "round " << round;
        EXPECT_EQ(manager->GetAIArmySize(), expectedSize) << "round " << round;
        EXPECT_EQ(static_cast<int>(manager->allyUnits().size()), expectedSize);
        // Armies carry over between rounds, so these counts are running totals and not upgrades
        // per round.
        playerUpgrades.push_back(UpgradeCount(manager->GetPlayerArmy()));
        aiUpgrades.push_back(UpgradeCount(manager->GetAIArmy()));
        // The player takes the odd rounds, the computer the even ones.
        SinkAll(round % 2 == 1 ? Team::Enemy : Team::Ally);
        // Round 7 is decided but not continued, so no eighth round appears in the records.
        if (round < 7) {
            ASSERT_TRUE(FinishRound()) << "round " << round;
        }
    }

    // Ship offers: three in round 1, one in rounds 2-5, none later.
    for (int round = 1; round <= 7; ++round) {
        EXPECT_EQ(rounds[round].shipOffers, round == 1 ? 3 : round <= 5 ? 1 : 0) << round;
    }
    // The player's upgrade offers: one in round 1; two in rounds 2-5 plus the comeback draft
    // after a lost round (rounds 3 and 5); none from round 6 on.
    const std::vector<int> expectedOffers{1, 2, 3, 2, 3, 0, 0};
    for (int round = 1; round <= 7; ++round)
        EXPECT_EQ(rounds[round].upgradeOffers, expectedOffers[round - 1]) << "round " << round;
    // Cumulative upgrades done; the computer's comeback comes after the rounds it lost (1, 3).
    EXPECT_EQ(playerUpgrades, (std::vector<int>{1, 3, 6, 8, 11, 11, 11}));
    // Per round the computer gains 1, 3, 2, 3, 2, then nothing. The player gains 1, 2, 3, 2, 3, so
    // the comebacks fall in different rounds and both reach 11.
    EXPECT_EQ(aiUpgrades, (std::vector<int>{1, 4, 6, 9, 11, 11, 11}));

    // Round 1 puts nothing on the water before its drafts; rounds 2-5 respawn every ship first.
    EXPECT_EQ(rounds[1].alliesAtFirstOffer, 0);
    EXPECT_EQ(rounds[1].enemiesAtFirstOffer, 0);
    // The three ships of round 1 are back, while the fourth is still being offered.
    EXPECT_EQ(rounds[2].alliesAtFirstOffer, 3);
    EXPECT_EQ(rounds[2].enemiesAtFirstOffer, 3);
    // Rounds 1 to 4 drafted 3 + 1 + 1 + 1 = 6 ships; the seventh is the one on offer.
    EXPECT_EQ(rounds[5].alliesAtFirstOffer, 6);
    // From round 6 play starts right after the respawn: no draft state.
    EXPECT_EQ(rounds[6].states,
              (std::vector<GameState>{GameState::RoundSetup, GameState::RoundPlaying,
                                      GameState::RoundEnd}));
    EXPECT_EQ(roundChanges, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(log.Contains("[Comeback] IA activó comeback"));
    EXPECT_TRUE(log.Contains("[Comeback] Jugador activó comeback"));
    EXPECT_TRUE(log.Contains("[DraftUpgrades] IA no puede elegir (sin comeback)."));
    EXPECT_TRUE(log.Contains("[DraftUpgrades] Player no puede elegir (sin comeback)."));
    EXPECT_TRUE(log.Contains("[RoundEnd] R2 winner=Enemy | Score 1-1"));
}

TEST_F(MatchFlow, MatchEndsWhenASideReachesTheWinsNeeded) {
    MakeField({.victoriesNeeded = 2});
    std::vector<std::vector<int>> roundChanges;
    std::vector<Team> matchEnds, roundEnds;
    // The handlers are added before the first step, or the change to round 1 would be missed.
    manager->OnRoundChanged.Add([&](int r, int p, int a) { roundChanges.push_back({r, p, a}); });
    manager->OnMatchEnded.Add([&](Team t) { matchEnds.push_back(t); });
    manager->OnRoundEnded.Add([&](Team t) { roundEnds.push_back(t); });
    eng::LogCapture log;
    runtime.Step();  // first frame: the match starts
    EXPECT_EQ(roundChanges, (std::vector<std::vector<int>>{{1, 0, 0}}));
    EXPECT_TRUE(log.Contains("[InGameManager] Match seed: 12345"));

    // The score goes 1-0, 1-1, 2-1, so the match has to survive a tie before it is won.
    for (Team loser : {Team::Enemy, Team::Ally, Team::Enemy}) {
        ASSERT_TRUE(PlayDrafts());
        SinkAll(loser);
        // In the last pass this returns true through MatchEnd, as the round number no longer
        // rises.
        ASSERT_TRUE(FinishRound());
    }
    EXPECT_EQ(manager->State(), GameState::MatchEnd);
    EXPECT_EQ(matchEnds, (std::vector<Team>{Team::Ally}));
    EXPECT_EQ(roundEnds, (std::vector<Team>{Team::Ally, Team::Enemy, Team::Ally}));
    EXPECT_EQ(roundChanges, (std::vector<std::vector<int>>{{1, 0, 0}, {2, 1, 0}, {3, 1, 1}}));
    // These hold the score from before the deciding round, 1-1, and not the final 2-1.
    EXPECT_EQ(manager->playerBefore(), 1);
    EXPECT_EQ(manager->enemyBefore(), 1);
    EXPECT_TRUE(log.Contains("[RoundEnd] R3 winner=Ally | Score 2-1"));
    EXPECT_TRUE(log.Contains("[MatchEnd] Winner: Ally | Score 2-1"));
    // Nothing runs on: no fourth round, whatever is asked.
    manager->ContinueAfterRound();
    runtime.RunSeconds(10);
    EXPECT_EQ(manager->currentRound(), 3);
}

TEST_F(MatchFlow, LastEnemyDyingFirstWinsTheRoundAndTheWaterClearsAtSixSeconds) {
    MakeField();
    ASSERT_TRUE(PlayDrafts());
    auto allies = manager->allyUnits();
    auto enemies = manager->enemyUnits();
    ASSERT_EQ(allies.size(), 3u);
    ASSERT_EQ(enemies.size(), 3u);
    // `i + 1 < size` spares the last ship of each side, and it also copes with an empty list,
    // where `size - 1` would wrap around.
    for (size_t i = 0; i + 1 < allies.size(); ++i) allies[i]->Die();
    for (size_t i = 0; i + 1 < enemies.size(); ++i) enemies[i]->Die();
    EXPECT_TRUE(manager->IsRoundActive());

    std::vector<Team> winners;
    manager->OnRoundEnded.Add([&](Team t) { winners.push_back(t); });
    // Both last ships sink in the same collision; the enemy's death is reported first.
    enemies.back()->Die();
    allies.back()->Die();
    // No frame has run since the two deaths, so the first one decided the round at once. The
    // second added no other winner and did not turn the result into a draw.
    EXPECT_EQ(winners, (std::vector<Team>{Team::Ally}));
    EXPECT_EQ(manager->playerWins(), 1);
    EXPECT_EQ(manager->aiWins(), 0);
    // The comeback goes to the side that lost the round.
    EXPECT_FALSE(manager->PlayerHasComeback());
    EXPECT_TRUE(manager->AIHasComeback());
    // Decisions after the round is over change nothing.
    manager->DebugLoseRound();
    EXPECT_EQ(manager->aiWins(), 0);

    // The winner is known at the moment of the death, but the state is checked after the loop has
    // had a frame to move on.
    runtime.Step();
    EXPECT_EQ(manager->State(), GameState::RoundEnd);
}

TEST_F(MatchFlow, RemainingShipsAreDestroyedSixSecondsAfterTheDecision) {
    MakeField();
    ASSERT_TRUE(PlayDrafts());
    // A Ref can still be asked whether its ship is alive after the ship is destroyed; a plain
    // pointer could not.
    eng::Ref<ShipUnit> survivor = manager->allyUnits().front().Get();
    SinkAll(Team::Enemy);
    // The checks fall at 5.8 and 6.2 seconds, on either side of the six-second mark, to leave room
    // for frame steps.
    runtime.RunSeconds(5.8);
    EXPECT_TRUE(survivor.Alive());
    runtime.RunSeconds(0.4);
    EXPECT_FALSE(survivor.Alive());
    EXPECT_TRUE(manager->allyUnits().empty());
}

TEST_F(MatchFlow, DebugDecisionsOnlyDuringPlayAndChoicesOnlyWhenAwaited) {
    MakeField();
    // This stops at the first ship pick without answering it, which PlayDrafts would do.
    ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingShipPick(); }, 10));
    // No round is being played during a draft, so the forced win must not count.
    manager->DebugWinRound();
    EXPECT_EQ(manager->playerWins(), 0);
    manager->ChooseUpgrade(0);  // no upgrade pick is awaited
    manager->ChooseShip(3);     // outside the offers
    manager->ChooseShip(-1);
    EXPECT_TRUE(manager->IsWaitingShipPick());
    EXPECT_EQ(manager->GetPlayerArmySize(), 0);
    // Index 2 is the last of the three offers, so this is accepted where 3 was refused.
    manager->ChooseShip(2);
    EXPECT_FALSE(manager->IsWaitingShipPick());
    EXPECT_EQ(manager->PlayerShipR(), manager->CurrentShipOffers()[2]);
    EXPECT_EQ(manager->GetPlayerArmySize(), 1);
    // The remaining drafts of round 1 are answered here, after which the same debug call does
    // count.
    ASSERT_TRUE(PlayDrafts());
    manager->DebugWinRound();
    EXPECT_EQ(manager->playerWins(), 1);
}

TEST_F(MatchFlow, UpgradeDraftIsSkippedWhenNothingCanBeUpgraded) {
    MakeField();
    ASSERT_TRUE(PlayDrafts());
    // Tier 3 is the top, so raising every ship of both armies leaves neither side anything to
    // offer.
    for (auto& entry : manager->GetPlayerArmy()) entry->currentTier = 3;
    for (auto& entry : manager->GetAIArmy()) entry->currentTier = 3;
    EXPECT_TRUE(InGameManager::GetUpgradeableShips(manager->GetPlayerArmy()).empty());
    eng::LogCapture log;
    // The draft is started by hand in the middle of a round, because the normal schedule would not
    // reach it with every ship at the top tier.
    manager->StartRoutine(manager->DraftUpgradesProcess(true));
    runtime.Step(2);
    EXPECT_TRUE(
        log.Contains("[DraftUpgrades] No hay ships upgradeables para los equipos que "
                     "pueden elegir, saltando fase."));
    // Play is on and no pick is awaited, so an empty offer cannot leave the match waiting for an
    // answer.
    EXPECT_EQ(manager->State(), GameState::RoundPlaying);
    EXPECT_FALSE(manager->IsWaitingUpgradePick());
}

// Adds no cards of its own, so each test decides what exists before it calls MakeDeck.
class EmptyFleet : public BattleTest {};

TEST_F(EmptyFleet, NoShipCardsAnywhereEndsTheMatchInsteadOfHanging) {
    MakeDeck({}, {});
    MakeField();
    EXPECT_TRUE(manager->shipPool.empty());
    std::vector<Team> ends;
    manager->OnMatchEnded.Add([&](Team t) { ends.push_back(t); });
    eng::LogCapture log;
    // Nothing answers drafts here, so the match has to get past them unaided; the 60-second limit
    // turns a hang into a failure.
    ASSERT_TRUE(runtime.RunUntil([&] { return manager->State() == GameState::MatchEnd; }, 60));
    // With no ships on either side the round is a draw, and the match ends with no winner.
    EXPECT_EQ(ends, (std::vector<Team>{Team::None}));
    EXPECT_TRUE(log.Contains("[RoundEnd] R1 winner=None | Score 0-0"));
    EXPECT_TRUE(log.Contains("[Comeback] Empate - nadie recibe comeback"));
}

TEST_F(EmptyFleet, AnEmptyDeckDraftsFromTheCollection) {
    AddShip("sloop");
    AddShip("brig");
    // This card is in the deck manager's config but is not owned, so it must stay out of the pool.
    AddShip("unowned");
    MakeDeck({}, {"sloop", "brig"});
    MakeField();
    ASSERT_EQ(manager->shipPool.size(), 2u);
    EXPECT_EQ(manager->shipPool[0]->id, "sloop");
    EXPECT_EQ(manager->shipPool[1]->id, "brig");
    ASSERT_TRUE(PlayDrafts());
    // Three ships from a pool of two cards means that the same card can be drafted more than once.
    EXPECT_EQ(manager->GetPlayerArmySize(), 3);
}

TEST_F(MatchFlow, ASideWithNothingOnTheWaterLosesAtOnce) {
    MakeField({.aiSpawns = 0});
    eng::LogCapture log;
    // This waits for the win itself, because the round can be decided as soon as it starts and
    // PlayDrafts might not see it active.
    ASSERT_TRUE(RunPicking([&] { return manager->playerWins() == 1; }, 60));
    // The win is counted while the state is still RoundPlaying; RoundEnd follows later.
    EXPECT_EQ(manager->State(), GameState::RoundPlaying);
    EXPECT_EQ(manager->GetAIArmySize(), 3);  // drafted, but it never reached the water
    EXPECT_TRUE(log.Contains("[InGameManager] Lista de spawns para Enemy está vacía o es null!"));
}

TEST_F(MatchFlow, DrawnRoundsContinueByThemselvesAndEndlessDrawsEndTheMatch) {
    MakeField({.playerSpawns = 0, .aiSpawns = 0});
    std::vector<Team> roundEnds, matchEnds;
    manager->OnRoundEnded.Add([&](Team t) { roundEnds.push_back(t); });
    manager->OnMatchEnded.Add([&](Team t) { matchEnds.push_back(t); });
    // Picks are answered but ContinueAfterRound is not called, so any move to the next round is
    // the match's own doing.
    ASSERT_TRUE(RunPicking([&] { return manager->State() == GameState::MatchEnd; }, 300));
    // Nobody asked to continue: each draw went on by itself until rounds stopped changing.
    EXPECT_EQ(roundEnds, std::vector<Team>(6, Team::None));
    // Draws add no wins, so the usual target cannot end this match; it stops after six drawn
    // rounds.
    EXPECT_EQ(manager->currentRound(), 6);
    EXPECT_EQ(matchEnds, (std::vector<Team>{Team::None}));
}

// The top scoreboard shows each round's score the moment the round is decided, so it agrees
// with the result screen that follows.
TEST_F(MatchFlow, TheScoreboardShowsTheNewScoreWhenTheRoundIsDecided) {
    MakeField({.victoriesNeeded = 3});
    eng::Text *playerWins = nullptr, *rivalWins = nullptr;
    eng::World::Batch([&] {
        auto* rect = eng::RectTransform::Create("Marcador");
        auto* board = rect->gameObject().AddComponent<game::Marcador>();
        auto text = [&](const char* name) {
            auto* t = eng::RectTransform::Create(name);
            t->transform().SetParent(&rect->transform(), false);
            return t->gameObject().AddComponent<eng::Text>();
        };
        board->puntuacionJugador = playerWins = text("PlayerWins");
        board->puntuacionRival = rivalWins = text("RivalWins");
    });
    std::vector<std::string> shownAtDecision;
    // The labels are read inside the event itself, so a board that updated a frame later would
    // still show the old score here.
    manager->OnRoundEnded.Add(
        [&](Team) { shownAtDecision.push_back(playerWins->text() + "-" + rivalWins->text()); });
    for (Team loser : {Team::Enemy, Team::Ally}) {
        ASSERT_TRUE(PlayDrafts());
        SinkAll(loser);
        // This is shorter than the six seconds before the water clears, so the labels are compared
        // while the decided round is still on show.
        runtime.RunSeconds(3.5);  // the result screen's time
        EXPECT_EQ(playerWins->text() + "-" + rivalWins->text(), shownAtDecision.back());
        ASSERT_TRUE(FinishRound());
    }
    // The player wins the first round and loses the second, so each label has to change once.
    EXPECT_EQ(shownAtDecision, (std::vector<std::string>{"1-0", "1-1"}));
}

}  // namespace
}  // namespace battletest
