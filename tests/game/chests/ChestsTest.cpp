/*
 * Checks what a chest pays out, first in the roll alone and then through the managers that grant
 * it. The roll tests build a chest with Chest(), hand it to Roller together with a pool of cards,
 * and inspect the returned loot without touching any balance. The ChestsManagerTest cases run on
 * the economy fixture instead, so they can compare the listed loot with wallet balances, card
 * copies, analytics events and the state after a restart. Randomness is either pinned by a seed or
 * sampled over many rolls, with the checks made on ranges and sets of outcomes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestRoll.h"
#include "game/chests/ChestsManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using econtest::MakeCard;
using econtest::MakeChests;
using econtest::MakeDeck;
using game::ChestConfig;
using game::Rarity;

// Both curves are constant, so the level passed to a roll changes nothing unless a test replaces a
// curve. With the default minHard and maxHard of 0 no hard currency is rolled, which lets tests
// count loots without allowing for it.
std::shared_ptr<ChestConfig> Chest(const std::string& id, float cards, float soft, int minHard = 0,
                                   int maxHard = 0, int different = 2) {
    auto chest = std::make_shared<ChestConfig>();
    chest->ID = id;
    chest->Name = id;
    chest->CardAmountCurve = game::Curve::Constant(cards);
    chest->SoftAmountCurve = game::Curve::Constant(soft);
    chest->MinHard = minHard;
    chest->MaxHard = maxHard;
    chest->DifferentCardsCount = different;
    return chest;
}

// Loot of a roll made straight from a pool of cards, without managers.
struct Roller {
    std::vector<std::shared_ptr<game::DeckCardExampleConfig>> cards;
    std::shared_ptr<game::SoftItemConfig> soft = std::make_shared<game::SoftItemConfig>();
    std::shared_ptr<game::HardItemConfig> hard = std::make_shared<game::HardItemConfig>();
    float upgrade = 0;
    // Successive rolls of one Roller continue the same sequence, so they differ from each other
    // while a whole test run stays repeatable.
    game::SeededLootRandom random{7};

    // The context is rebuilt on each call and points at the cards member, so a test may change
    // cards or upgrade between two rolls.
    game::ChestLoot Roll(const std::shared_ptr<ChestConfig>& chest, int level = 0) {
        game::ChestRollContext context{soft, hard, upgrade, &cards};
        return game::RollChest(chest, level, context, random);
    }
    // Sums by the rarity stored in the loot entry, not the one in the card's config. Currency
    // fails the cast and is skipped. A rarity without copies has no key, so comparing whole maps
    // also proves that no other rarity dropped.
    static std::map<Rarity, int> CopiesByRarity(const game::ChestLoot& loot) {
        std::map<Rarity, int> out;
        for (auto& l : loot.Loots) {
            if (std::dynamic_pointer_cast<game::DeckCardExampleConfig>(l.Config))
                out[l.Rarity] += l.Amount;
        }
        return out;
    }
};

// Common has two cards and the other rarities one each. Tests rely on the order as well, since
// they index the pool from 0 to 4.
Roller OneOfEachRarity() {
    Roller r;
    r.cards = {MakeCard("c1"), MakeCard("c2"), MakeCard("r1", Rarity::Rare),
               MakeCard("e1", Rarity::Epic), MakeCard("l1", Rarity::Legendary)};
    return r;
}

// The chest also has card, soft and hard amounts set, yet exactly the ten forced entries come out:
// forced loot replaces the normal roll and is exempt from the limit of eight.
TEST(ChestRollTest, ForcedLootIsGivenExactlyEvenBeyondEight) {
    Roller r = OneOfEachRarity();
    auto chest = Chest("gift", 50, 500, 1, 5);
    // Ten entries over five cards name each card twice, and they must not be merged. For example,
    // i = 2 gives 3 copies of r1 and i = 7 gives 8 more as a separate entry.
    for (int i = 0; i < 10; ++i) chest->ForcedLoot.push_back({i + 1, r.cards[i % 5], Rarity::Epic});
    for (int run = 0; run < 3; ++run) {
        auto loot = r.Roll(chest);
        ASSERT_EQ(loot.Loots.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(loot.Loots[i].Amount, i + 1);
            EXPECT_EQ(loot.Loots[i].Config, r.cards[i % 5]);
        }
    }
}

TEST(ChestRollTest, HardCurrencyRangeExcludesItsUpperBound) {
    Roller r;
    struct Case {
        int min, max;
        std::set<int> allowed;  // 0: no hard loot
    };
    // The range 0..1 can only yield 0, which means no hard loot; 5..5 is empty as a half-open
    // range but still yields its minimum; 2..4 yields 2 or 3. The sets must match exactly, so 200
    // rolls are made to let both values turn up.
    for (const Case& c : {Case{0, 1, {0}}, Case{5, 5, {5}}, Case{2, 4, {2, 3}}}) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            auto loot = r.Roll(Chest("x", 0, 0, c.min, c.max));
            int hard = 0;
            for (auto& l : loot.Loots) {
                if (l.Config == r.hard) hard = l.Amount;
            }
            seen.insert(hard);
        }
        EXPECT_EQ(seen, c.allowed) << c.min << ".." << c.max;
    }
}

TEST(ChestRollTest, SoftAmountLiesBetweenTheCurveAndTenPercentMore) {
    Roller r;
    auto chest = Chest("x", 0, 0);
    // Level 5 lies halfway between the two points, so the base is 150 and the upper limit is 150 *
    // 1.1 = 165.
    chest->SoftAmountCurve = game::Curve({{0, 100}, {10, 200}});
    int low = 1000, high = 0;
    for (int i = 0; i < 500; ++i) {
        auto loot = r.Roll(chest, 5);  // curve gives 150
        ASSERT_EQ(loot.Loots.size(), 1u);
        EXPECT_EQ(loot.Loots[0].Config, r.soft);
        low = std::min(low, loot.Loots[0].Amount);
        high = std::max(high, loot.Loots[0].Amount);
    }
    EXPECT_GE(low, 150);
    EXPECT_LE(high, 165);
    // Without this check a roll that returned the bare curve value each time would pass.
    EXPECT_GT(high, low);
}

TEST(ChestRollTest, RarityUpgradeLottery) {
    Roller never = OneOfEachRarity();
    never.upgrade = 0;
    // No upgrade means that all 8 copies stay common, even though cards of higher rarities are in
    // the pool.
    EXPECT_EQ(Roller::CopiesByRarity(never.Roll(Chest("x", 8, 0, 0, 0, 4))),
              (std::map<Rarity, int>{{Rarity::Common, 8}}));

    // Every draw upgrades: one of four copies climbs all the way (one step per rarity).
    Roller always = OneOfEachRarity();
    // Lies above 1, so even the highest draw of a 0 to 1 range counts as an upgrade.
    always.upgrade = 1.01f;
    EXPECT_EQ(Roller::CopiesByRarity(always.Roll(Chest("x", 4, 0, 0, 0, 4))),
              (std::map<Rarity, int>{{Rarity::Common, 3}, {Rarity::Legendary, 1}}));

    // The chest's own switch must win over an upgrade chance that otherwise succeeds on every
    // draw.
    auto locked = Chest("x", 4, 0, 0, 0, 4);
    locked->CanIncreaseRarity = false;
    EXPECT_EQ(Roller::CopiesByRarity(always.Roll(locked)),
              (std::map<Rarity, int>{{Rarity::Common, 4}}));
}

TEST(ChestRollTest, ForcedShareFallsToTheNextRarityWithCards) {
    Roller r;
    r.cards = {MakeCard("c1"), MakeCard("r1", Rarity::Rare),
               MakeCard("l1", Rarity::Legendary, false, 9)};  // legendary locked until level 9
    auto chest = Chest("x", 10, 0, 0, 0, 3);
    // The share is 0.2 of 10 copies, so 2. At level 1 the legendary card is locked and there is no
    // epic card, so the 2 copies pass down to rare. At level 9 the legendary card takes them,
    // which also shows that the required level itself is enough.
    chest->ForcedRarities = {{Rarity::Legendary, 0.2f}};
    EXPECT_EQ(Roller::CopiesByRarity(r.Roll(chest, 1)),
              (std::map<Rarity, int>{{Rarity::Common, 8}, {Rarity::Rare, 2}}));
    EXPECT_EQ(Roller::CopiesByRarity(r.Roll(chest, 9)),
              (std::map<Rarity, int>{{Rarity::Common, 8}, {Rarity::Legendary, 2}}));
}

TEST(ChestRollTest, EveryRarityGetsACardEvenPastTheBudget) {
    Roller r = OneOfEachRarity();
    // One different card is allowed, but common and the forced rare each need one, so two entries
    // are expected. The copies are still shared out of the same 10.
    auto chest = Chest("x", 10, 0, 0, 0, 1);
    chest->ForcedRarities = {{Rarity::Rare, 0.5f}};
    auto loot = r.Roll(chest);
    ASSERT_EQ(loot.Loots.size(), 2u);
    EXPECT_EQ(loot.Loots[0].Rarity, Rarity::Common);  // lowest rarity first
    EXPECT_EQ(loot.Loots[1].Rarity, Rarity::Rare);
    EXPECT_EQ(loot.Loots[0].Amount + loot.Loots[1].Amount, 10);
}

TEST(ChestRollTest, LockedOrExcludedCardsNeverDrop) {
    Roller r;
    auto removed = MakeCard("removed");
    removed->RemoveFromChests = true;
    auto overridden = MakeCard("override", Rarity::Common, false, 0);
    // The authored level 0 would let this card drop at level 3; the override of 6 has to keep it
    // out.
    overridden->SetLevelRequired(6);  // the override wins over the authored level
    r.cards = {MakeCard("open"), removed, MakeCard("late", Rarity::Common, false, 4), overridden};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // Loots is a data member, so the loop keeps the temporary loot alive. A getter returning a
        // reference would not give that guarantee before C++23. Soft and hard amounts are 0 here,
        // so no currency ID ends up in the set.
        for (auto& l : r.Roll(Chest("x", 6, 0, 0, 0, 3), 3).Loots) seen.insert(l.Config->ID);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"open"}));
}

TEST(ChestRollTest, CardsWithoutDifferentCardCountAreSkipped) {
    Roller r = OneOfEachRarity();
    // Five copies are asked for with 0 different cards, so there is no card to put them on and
    // only the soft currency remains.
    auto loot = r.Roll(Chest("x", 5, 10, 0, 0, 0));
    ASSERT_EQ(loot.Loots.size(), 1u);
    EXPECT_EQ(loot.Loots[0].Config, r.soft);
}

TEST(ChestRollTest, MoreThanEightLootsDropCardsFirst) {
    Roller r;
    for (int i = 0; i < 10; ++i) r.cards.push_back(MakeCard("c" + std::to_string(i)));
    eng::LogCapture log;
    // Ten card entries plus soft and hard make 12, so 4 cards must go to reach 8, with one log
    // line for each. Hard 3..4 always gives 3, which keeps the count fixed.
    auto loot = r.Roll(Chest("x", 100, 50, 3, 4, 10));  // every card gets copies
    EXPECT_EQ(loot.Loots.size(), 8u);
    EXPECT_EQ(loot.Loots[0].Config, r.soft);
    EXPECT_EQ(loot.Loots[1].Config, r.hard);
    EXPECT_EQ(log.Count("Too much reward for current system, removing first non-currency one"), 4);
}

// Small stands first in the chest list, and the default chest test below expects that one. Big
// takes 0.2 of its 30 copies, which is 6, as a forced rare share.
class ChestsManagerTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        cards = {MakeCard("sloop", Rarity::Common, true), MakeCard("brig"),
                 MakeCard("frigate", Rarity::Rare), MakeCard("monitor", Rarity::Legendary)};
        auto big = Chest("Big", 30, 100, 2, 6, 3);
        big->ForcedRarities = {{Rarity::Rare, 0.2f}};
        CreateManagers(MakeDeck(cards), MakeChests({Chest("Small", 4, 20), big}, 0.2f),
                       econtest::MakeXP({10}));
    }
    std::vector<std::shared_ptr<game::ShipDefinition>> cards;
};

TEST_F(ChestsManagerTest, OpeningGrantsExactlyWhatTheLootLists) {
    int coinsBefore = game::DataManager::Soft(), gemsBefore = game::DataManager::Hard();
    std::map<std::string, int> copiesBefore;
    for (auto& c : deck->GetAllInstances()) copiesBefore[c.Config->ID] = c.Save->Amount();

    // Seeds the shared generator right before opening, so that the same seed set again further
    // down can reproduce this roll.
    eng::Random::InitState(1234);
    auto loot = chests->OpenChest(chests->GetConfigFromID("big"), 3);
    ASSERT_FALSE(loot.Loots.empty());
    int coins = 0, gems = 0;
    std::map<std::string, int> copies;
    for (auto& l : loot.Loots) {
        // Currency is recognised by being the very config object the manager holds; whatever else
        // is listed counts as a card.
        if (l.Config == chests->Config->SoftConfig)
            coins += l.Amount;
        else if (l.Config == chests->Config->HardConfig)
            gems += l.Amount;
        else
            copies[l.Config->ID] += l.Amount;
    }
    EXPECT_GE(coins, 100);
    // One event is expected for each different card, not for each copy.
    EXPECT_EQ(recorder->Events("card_collected").size(), copies.size());
    EXPECT_EQ(game::DataManager::Soft() - coinsBefore, coins);
    EXPECT_EQ(game::DataManager::Hard() - gemsBefore, gems);
    int total = 0;
    // Walks the whole deck rather than the loot, so a card that gained copies without being listed
    // fails too.
    for (auto& c : deck->GetAllInstances()) {
        const int granted = copies.count(c.Config->ID) ? copies.at(c.Config->ID) : 0;
        EXPECT_EQ(c.Save->Amount() - copiesBefore[c.Config->ID], granted) << c.Config->ID;
        total += granted;
    }
    // The forced rare share comes out of the 30 copies and is not added on top.
    EXPECT_EQ(total, 30);

    // The same seed rolls the same chest.
    eng::Random::InitState(1234);
    auto again = chests->GenerateChest(chests->GetConfigFromID("BIG"), 3);
    ASSERT_EQ(again.Loots.size(), loot.Loots.size());
    for (size_t i = 0; i < loot.Loots.size(); ++i) {
        EXPECT_EQ(again.Loots[i].Config, loot.Loots[i].Config);
        EXPECT_EQ(again.Loots[i].Amount, loot.Loots[i].Amount);
    }

    Restart();
    // The balance still shows a single grant, so GenerateChest above only rolled and paid nothing
    // out.
    EXPECT_EQ(game::DataManager::Soft() - coinsBefore, coins);
    for (auto& [id, n] : copies)
        EXPECT_EQ(deck->GetCardInstance(id)->Save->Amount() - copiesBefore[id], n) << id;
}

TEST_F(ChestsManagerTest, WithoutCollectionAChestGivesCurrencyOnly) {
    DestroyManagers();
    // Small asks for 4 card copies, but with no deck there is no pool to draw from, and the chest
    // must still open.
    CreateManagers(nullptr, MakeChests({Chest("Small", 4, 20)}));
    auto loot = chests->OpenChest(chests->GetConfigFromID("small"), 0);
    ASSERT_EQ(loot.Loots.size(), 1u);
    EXPECT_EQ(loot.Loots[0].Config, chests->Config->SoftConfig);
}

TEST_F(ChestsManagerTest, ChestIdsIgnoreCaseAndUnknownOnesAreLogged) {
    EXPECT_EQ(chests->GetConfigFromID("sMaLl")->ID, "Small");
    EXPECT_EQ(chests->GetConfigFromID(""), nullptr);
    // Capturing starts after the empty ID was asked for, so the test says nothing about whether
    // that case logs.
    eng::LogCapture log;
    EXPECT_EQ(chests->GetConfigFromID("Huge"), nullptr);
    EXPECT_TRUE(log.Contains("Asked for chest ID : Huge that doesn't exist in the Config list"));
}

TEST_F(ChestsManagerTest, DefaultChestIsAnnouncedWithItsCallback) {
    int shown = 0;
    eng::Subscription sub(
        game::ChestEvents::OnChestOpened,
        [&](const std::vector<game::ChestLoot>& loots, std::function<void()> done) {
            // A failed ASSERT leaves only this lambda. The counter and the callback are then
            // skipped, and the checks on shown and closed after the call fail as well.
            ASSERT_EQ(loots.size(), 1u);
            EXPECT_EQ(loots[0].Config->ID, "Small");
            ++shown;
            done();
        });
    bool closed = false;
    chests->OpenDefaultChest([&] { closed = true; });
    EXPECT_EQ(shown, 1);
    // The manager's callback travels through the event and runs only when the subscriber calls
    // done, here before OpenDefaultChest returns.
    EXPECT_TRUE(closed);
    auto collected = recorder->Events("card_collected");
    ASSERT_FALSE(collected.empty());
    EXPECT_EQ(collected[0]->Data["placement"], "DefaultChest");
    EXPECT_EQ(collected[0]->Data["purchase_type"], "gameplay");
}

TEST_F(ChestsManagerTest, CurrencyDoorRefusesNegativeAmounts) {
    using Type = game::AnalyticsHelper::CurrencyTransactionType;
    game::ChestsManager::EarnSoft(30, "Victory", Type::Gameplay);
    eng::LogCapture log;
    game::ChestsManager::SpendSoft(-1000, "Shop", Type::Gameplay);  // would be a free grant
    game::ChestsManager::EarnHard(-5, "Shop", Type::Gameplay);
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 2u);
    EXPECT_EQ(game::ChestsManager::GetSoft(), 30);
    game::ChestsManager::SpendSoft(50, "Shop", Type::Gameplay);
    // Spending 50 out of 30 stops at 0 instead of leaving -20.
    EXPECT_EQ(game::ChestsManager::GetSoft(), 0);
    game::ChestsManager::EarnXP(4);
    EXPECT_EQ(xp->CurrentXp(), 4);
}

TEST_F(ChestsManagerTest, ChestAvailabilityFollowsTheGameplayLevel) {
    struct Case {
        int gameplayLevel, lastChest;
        bool expected;
    };
    // First chest at level 7, then every 2 levels after the last one.
    for (const Case& c :
         {Case{6, 0, false}, Case{7, 0, true}, Case{8, 7, false}, Case{9, 7, true}}) {
        game::DataManager::GameplayLevel().SetValue(c.gameplayLevel);
        // The manager is not rebuilt between cases, so ChestAvailable has to read the level and
        // the stored key at each call.
        Store().SetInt(game::ChestsManager::kLastChestKey, c.lastChest);
        EXPECT_EQ(chests->ChestAvailable(), c.expected) << c.gameplayLevel << "/" << c.lastChest;
    }
}

}  // namespace
