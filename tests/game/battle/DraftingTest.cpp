// Drafts on the frame loop: the first-match tutorial ship, the seeded draw order and replays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/WeightedDraft.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Sets up five cards, three in the deck and two that are owned but not selected. The tutorial ship
// weighs 3 against 2 for the others, which counts in the weighted draws.
class Drafting : public BattleTest {
  protected:
    void SetUp() override {
        for (const char* id : {"sloop", "brig", "ketch", "galley"}) AddShip(id, 100, 20, 10, 2);
        tuto = AddShip("tuto", 80, 10, 5, 3).get();
        MakeDeck({"sloop", "brig", "ketch"}, {"galley", "tuto"});
    }
    // The AI's pick of every ship draft of round 1.
    std::vector<std::string> RoundOneAIPicks() {
        std::vector<std::string> picks;
        // This relies on the AI having picked before the player's offers are announced; "none"
        // would show up in the comparison if it had not.
        manager->OnOfferShips.Add([&](const InGameManager::Definitions&) {
            picks.push_back(manager->AIShipR() ? manager->AIShipR()->id : "none");
        });
        EXPECT_TRUE(PlayDrafts());
        return picks;
    }
    game::ShipDefinition* tuto = nullptr;
};

TEST_F(Drafting, FirstMatchGivesTheAITheTutorialShipEveryDraft) {
    MakeField({.totalPlays = 0});
    manager->tutoCard = tuto;
    manager->shipPoolAI = {Ship("galley")};  // the tutorial ship is not even in its pool
    EXPECT_EQ(RoundOneAIPicks(), (std::vector<std::string>{"tuto", "tuto", "tuto"}));
    for (auto& entry : manager->GetAIArmy()) EXPECT_EQ(entry->definition, tuto);
}

TEST_F(Drafting, LaterMatchesRedrawTheTutorialShipOnce) {
    // Replays the seeded draws of the first ship draft: the player's offers, the AI's offers,
    // the AI's pick and, when it is the tutorial ship, one redraw.
    int redraws = 0;
    // Several seeds are tried because a redraw happens only when the first pick is the tutorial
    // ship, which one seed might not give.
    for (int seed = 1; seed <= 12; ++seed) {
        MakeField({.fixedSeed = seed, .totalPlays = 4});
        manager->tutoCard = tuto;
        manager->shipPoolAI = {tuto, Ship("galley"), Ship("sloop")};
        // The pools are copied before the first frame, so the replay starts from the same lists in
        // the same order as the match.
        const auto pool = manager->shipPool;
        const auto aiPool = manager->shipPoolAI;
        ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingShipPick(); }, 10));

        // Every draw moves the generator on, so the replay must make the same calls in the same
        // order. One extra or missing draw would shift all later results.
        eng::SeededRandom rng(static_cast<uint32_t>(seed));
        auto weight = [](const game::ShipDefinition* s) { return s->rarityWeight; };
        const auto offers = game::PickThreeWeighted(pool, weight, rng);
        const auto aiOffers = game::PickThreeWeighted(aiPool, weight, rng);
        const game::ShipDefinition* pick = aiOffers[static_cast<size_t>(rng.Next(0, 3))];
        if (pick == tuto) {
            ++redraws;
            // The redraw uses the same three offers and can land on the tutorial ship again; that
            // second result stands.
            pick = aiOffers[static_cast<size_t>(rng.Next(0, 3))];
        }
        EXPECT_EQ(manager->CurrentShipOffers(), offers) << "seed " << seed;
        EXPECT_EQ(manager->AIShipR(), pick) << "seed " << seed;
        // The next seed builds a new field, and this manager would otherwise go on running beside
        // the new one.
        eng::World::DestroyImmediate(&manager->gameObject());
    }
    EXPECT_GT(redraws, 0) << "no seed exercised the redraw";
}

// Everything a seeded match decides, for two runs to be compared.
struct MatchRecord {
    // Names of both ship and upgrade offers, in the order they were announced.
    std::vector<std::string> offers;
    // The AI's ship id for each ship draft, then its last upgrade pick of round 2.
    std::vector<std::string> aiPicks;
    std::vector<std::string> spawns;
    // The defaulted comparison covers every field, so a field added here is compared between runs
    // without further work.
    bool operator==(const MatchRecord&) const = default;
};

class Replay : public Drafting {
  protected:
    // Plays round 1, loses it on purpose, then plays the drafts of round 2 with other picks.
    // Losing gives the player a comeback draft, so the record covers that path too.
    MatchRecord PlayTwoRounds(int seed) {
        MatchRecord record;
        MakeField({.fixedSeed = seed});
        manager->shipPoolAI = {Ship("galley"), Ship("tuto"), Ship("sloop"), Ship("ketch")};
        manager->OnOfferShips.Add([&](const InGameManager::Definitions& offers) {
            std::string text = InGameManager::Names(&offers);
            record.offers.push_back(text);
            record.aiPicks.push_back(manager->AIShipR()->id);
        });
        manager->OnOfferUpgrades.Add([&](const std::vector<game::UpgradeOffer>& offers) {
            record.offers.push_back(InGameManager::Names(&offers));
        });
        // Capture starts before the first frame, so the spawn messages of round 1 are caught.
        eng::LogCapture log;
        EXPECT_TRUE(PlayDrafts(1, 1));
        SinkAll(Team::Ally);
        EXPECT_TRUE(FinishRound());
        EXPECT_TRUE(PlayDrafts(2, 0));
        record.aiPicks.push_back(manager->AIUpgradeR().ToString());
        for (const auto& r : log.Records()) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (r.message.rfind("[InGameManager] Spawn seleccionado", 0) == 0)
                record.spawns.push_back(r.message);
        }
        eng::World::DestroyImmediate(&manager->gameObject());
        return record;
    }
};

TEST_F(Replay, TheSameSeedReplaysOffersAIPicksAndSpawnPoints) {
    const MatchRecord first = PlayTwoRounds(777);
    // Checking the count first matters: if the log text changed, both runs would record no spawns
    // and still compare equal there.
    ASSERT_EQ(first.spawns.size(), 6u + 6u + 2u);  // round 1: 3 + 3; round 2: 3 + 3 again, 2 new
    const MatchRecord second = PlayTwoRounds(777);
    EXPECT_EQ(first, second);
    // Another seed must differ, or the match above could pass with the seed ignored.
    EXPECT_NE(first, PlayTwoRounds(778));
}

}  // namespace
}  // namespace battletest
