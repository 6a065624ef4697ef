/*
 * Checks the upgrade rules of one card: which step of the level table it reads, what an upgrade
 * takes and grants, and when it is refused. A typical test authors a small deck config, lets
 * CreateManagers load it, acts through a card instance, then reads back the save, the wallet and
 * the recorded analytics. Order matters: authored lists and stored keys are set before
 * CreateManagers, coins and copies after it. The last test needs no managers, as it formats stat
 * rows straight from a config's curves.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "game/cards/DeckEvents.h"
#include "game/cards/DeckManager.h"
#include "game/progression/XPManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using econtest::MakeCard;
using econtest::MakeDeck;
using econtest::MakeXP;
using game::Rarity;
using Type = game::AnalyticsHelper::CurrencyTransactionType;

class DeckCardInstanceTest : public econtest::EconomyTest {
  protected:
    // The id must be in the deck config: an unknown one gives an empty result, which must not be
    // dereferenced.
    game::DeckCardInstance Card(const std::string& id) { return *deck->GetCardInstance(id); }
    void Coins(int amount) { game::DataManager::AddSoft(amount, "Shop", Type::IAP); }
};

TEST_F(DeckCardInstanceTest, PowerLevelAddsTheRarityStartLevel) {
    CreateManagers(MakeDeck({MakeCard("c", Rarity::Common), MakeCard("r", Rarity::Rare),
                             MakeCard("e", Rarity::Epic), MakeCard("l", Rarity::Legendary)},
                            5, {0, 1, 2}));
    // Power level is the saved level plus the start level of the card's rarity: r gets 2 + 1 = 3,
    // while e gets 0 + 2 = 2.
    deck->Save().Cards.Find("r")->get()->SetLevel(2);
    EXPECT_EQ(Card("c").GetPowerLevel(), 0);
    EXPECT_EQ(Card("r").GetPowerLevel(), 3);
    EXPECT_EQ(Card("e").GetPowerLevel(), 2);
    EXPECT_EQ(Card("l").GetPowerLevel(), 2);  // beyond the list: its last entry
}

TEST_F(DeckCardInstanceTest, ShortAuthoredListsRepeatTheirLastStep) {
    auto config = MakeDeck({MakeCard("c", Rarity::Common, true)}, 5);
    // Five levels but two authored entries. Load() is called by hand because Levels is read below,
    // before any manager exists.
    config->_levelsCost = {10, 20};
    config->_levelsCards = {2, 4};
    config->Load();
    std::vector<int> costs;
    for (auto& step : config->Levels) costs.push_back(step.Cost);
    EXPECT_EQ(costs, (std::vector<int>{10, 20, 20, 20, 20}));

    CreateManagers(config);
    deck->Save().Cards.Find("c")->get()->SetLevel(3);
    // Sums the copies of the steps already taken, 0 to 2; step 2 repeats the last authored 4.
    EXPECT_EQ(Card("c").TotalCardSpend(), 2 + 4 + 4);
}

TEST_F(DeckCardInstanceTest, CardsFollowTheSavedLevelAndCoinsThePowerLevel) {
    // A Rare card starts one level up here, so its saved level (0) and its power level (1) point
    // at different steps. The XP threshold of 100 is far above the reward, so no level-up resets
    // the XP read below.
    CreateManagers(MakeDeck({MakeCard("r", Rarity::Rare)}, 5, {0, 1}), nullptr, MakeXP({100}));
    deck->CollectCards("r", 2);
    auto r = Card("r");
    EXPECT_EQ(r.UpgradeCardsNeeded(), 2);  // step 0's cards
    EXPECT_EQ(r.UpgradePrice(), 20);       // step 1's coins
    Coins(25);
    ASSERT_TRUE(r.CanUpgrade());
    r.DoUpgrade();
    EXPECT_EQ(xp->CurrentXp(), 6);  // step 1's XP
    EXPECT_EQ(game::DataManager::Soft(), 5);
}

TEST_F(DeckCardInstanceTest, UpgradeSpendsCardsAndCoinsGrantsXPAndPersists) {
    // The first threshold equals the 5 XP of step 0, so a single upgrade also raises the player
    // level and leaves 0 XP towards the next one.
    CreateManagers(MakeDeck({MakeCard("sloop", Rarity::Common, true)}), nullptr, MakeXP({5, 50}));
    Coins(15);
    int upgraded = 0, levelUps = 0;
    eng::Subscription a(game::DeckEvents::OnCardUpgraded,
                        [&](const game::DeckCardExampleConfig& c) {
                            EXPECT_EQ(c.ID, "sloop");
                            ++upgraded;
                        });
    eng::Subscription b(game::XPManager::OnLevelUp, [&] { ++levelUps; });
    // Drops whatever adding the coins recorded, so that the one transaction expected below is the
    // upgrade's.
    recorder->transactions.clear();

    auto sloop = Card("sloop");
    sloop.DoUpgrade();
    // The instance was fetched before the upgrade, yet its Save already shows the new level and
    // amount.
    EXPECT_EQ(sloop.Save->Level(), 1);
    EXPECT_EQ(sloop.Save->Amount(), 0);
    EXPECT_EQ(game::DataManager::Soft(), 5);
    // Spending is kept as a negative total: 15 - 10 leaves 5 coins and -10 spent.
    EXPECT_EQ(game::DataManager::SpentSoft().Value(), -10);
    EXPECT_EQ(game::DataManager::PlayerLevel().Value(), 1);  // 5 XP reached the first threshold
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(levelUps, 1);
    ASSERT_EQ(recorder->transactions.size(), 1u);
    EXPECT_EQ(recorder->transactions[0].Placement, "CardUpgrade");
    EXPECT_EQ(recorder->transactions[0].Amount, -10);
    auto report = recorder->Events("card_upgraded");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]->Data["new_card_level"], 1);
    EXPECT_EQ(report[0]->Data["cards_left_after_update"], 0);

    Restart();
    // The card is looked up again, so that these values come from the store and not from the
    // earlier instance.
    EXPECT_EQ(Card("sloop").Save->Level(), 1);
    EXPECT_EQ(Card("sloop").Save->Amount(), 0);
    EXPECT_EQ(game::DataManager::Soft(), 5);
    EXPECT_EQ(game::DataManager::PlayerLevel().Value(), 1);
    EXPECT_EQ(xp->CurrentXp(), 0);
}

TEST_F(DeckCardInstanceTest, UpgradeWithoutEnoughDoesNothing) {
    CreateManagers(MakeDeck({MakeCard("sloop", Rarity::Common, true)}), nullptr, MakeXP({5}));
    auto sloop = Card("sloop");
    sloop.DoUpgrade();  // two copies, no coins
    Coins(9);
    sloop.DoUpgrade();  // one coin short
    // A refused upgrade takes neither half of its price: both copies and all 9 coins are still
    // there.
    EXPECT_EQ(sloop.Save->Level(), 0);
    EXPECT_EQ(sloop.Save->Amount(), 2);
    EXPECT_EQ(game::DataManager::Soft(), 9);
    EXPECT_TRUE(recorder->Events("card_upgraded").empty());
}

TEST_F(DeckCardInstanceTest, MaximumLevelCardCannotUpgrade) {
    // The Legendary start level of 3 equals the number of levels, so the card is at its maximum
    // with a saved level of 0.
    CreateManagers(MakeDeck({MakeCard("l", Rarity::Legendary, true)}, 3, {0, 0, 0, 3}));
    deck->CollectCards("l", 100);
    Coins(1000);
    auto l = Card("l");
    EXPECT_TRUE(l.IsLevelMax());
    // At the maximum the table is not used: the answers are 1 copy and 0 coins. The player holds
    // far more than that, so it is the level check that must refuse the upgrade.
    EXPECT_EQ(l.UpgradeCardsNeeded(), 1);
    EXPECT_EQ(l.UpgradePrice(), 0);
    EXPECT_FALSE(l.CanUpgrade());
    EXPECT_FALSE(l.HasEnoughCardsToUpgradeWithRV());
    l.DoUpgrade();
    EXPECT_EQ(l.Save->Level(), 0);
    EXPECT_EQ(l.Save->Amount(), 102);
}

TEST_F(DeckCardInstanceTest, FreeStepReportsNoTransactionAndZeroXPGrantsNothing) {
    auto config = MakeDeck({MakeCard("c", Rarity::Common, true)}, 2);
    config->_levelsCost = {0};
    config->_levelsXPGiven = {0};
    CreateManagers(config, nullptr, MakeXP({1}));
    int xpChanges = 0;
    eng::Subscription sub(game::XPManager::OnXPChanged, [&](int) { ++xpChanges; });
    // No coins were added: a price of 0 is met by an empty wallet.
    Card("c").DoUpgrade();
    EXPECT_EQ(Card("c").Save->Level(), 1);
    EXPECT_TRUE(recorder->transactions.empty());
    EXPECT_EQ(xpChanges, 0);
}

TEST_F(DeckCardInstanceTest, RewardedVideoWaivesAShareOfTheUpgrade) {
    auto config = MakeDeck({MakeCard("c", Rarity::Common, true)}, 5);
    config->_levelsCards = {5};
    config->_levelsCost = {100};
    CreateManagers(config);
    // One copy is the least that passes. A video waives 75% of the 5 copies, rounded up from 3.75
    // to 4; rounding down would leave the card one short.
    deck->Save().Cards.Find("c")->get()->SetAmount(1);
    Coins(24);
    auto c = Card("c");
    EXPECT_TRUE(c.HasEnoughCardsToUpgradeWithRV());  // 1 + ceil(3.75) = 5
    EXPECT_FALSE(c.HasEnoughSoftToUpgradeWithRV());  // 24 + 75 < 100
    Coins(1);
    EXPECT_TRUE(c.HasEnoughSoftToUpgradeWithRV());
    EXPECT_FALSE(c.CanUpgradeWithRV());  // no adverts in this build
    recorder->adsImplemented = true;
    EXPECT_TRUE(c.CanUpgradeWithRV());
}

TEST_F(DeckCardInstanceTest, CorruptStoredLevelStaysInsideTheTable) {
    // Stored before the managers are created, so that they start from the bad level.
    Store().SetInt(game::DeckCardSave::LevelKey("c"), -7);
    CreateManagers(MakeDeck({MakeCard("c", Rarity::Common, true)}, 5));
    auto c = Card("c");
    // The negative level reads as 0: step 0 asks for 2 copies, and no step counts as already paid.
    EXPECT_EQ(c.UpgradeCardsNeeded(), 2);
    EXPECT_EQ(c.TotalCardSpend(), 0);
}

TEST_F(DeckCardInstanceTest, ForceSelectPutsTheCardInSlotZero) {
    CreateManagers(
        MakeDeck({MakeCard("a", Rarity::Common, true), MakeCard("b", Rarity::Common, true),
                  MakeCard("c", Rarity::Common, true), MakeCard("d")}));
    // The deck is full, so d replaces a in slot 0 and the other slots keep their cards. d needs no
    // copies for this.
    Card("d").ForceSelect();
    EXPECT_EQ(deck->Save().SelectedItems, (std::vector<std::string>{"d", "b", "c"}));
}

TEST_F(DeckCardInstanceTest, BaseCardStatRows) {
    game::DeckCardExampleConfig card;
    // The score rises by 1 per level, so level 0 shows 1.50 and the next level 2.50.
    card.ScoreImprovement = game::Curve({{0, 1.5f}, {10, 11.5f}});
    // Quantities are cut to whole numbers, not rounded: 2.9 shows as 2.
    card.QuantityImprovement = game::Curve({{0, 2.9f}, {1, 3.9f}});
    card.RefillOthers = true;
    auto rows = card.GetStats(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (game::DeckCardExampleConfig::StatInfo{"Score", "1.50", "2.50"}));
    EXPECT_EQ(rows[1], (game::DeckCardExampleConfig::StatInfo{"Quantity", "2", "3"}));
    EXPECT_EQ(rows[2],
              (game::DeckCardExampleConfig::StatInfo{"Special", "Refill others", "Refill others"}));
    // Percentages are cut as well: 0.257 is 25.7 and shows as 25%.
    auto percent = game::DeckCardExampleConfig::StatFromValues(
        0, game::Curve({{0, 0.257f}, {1, 0.5f}}), game::StatsInfoType::Percent, "Crit");
    EXPECT_EQ(percent.Current, "25%");
    EXPECT_EQ(percent.Next, "50%");
    EXPECT_EQ(card.TypeToText(), "Characters");
}

}  // namespace
