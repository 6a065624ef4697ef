/*
 * Checks how the deck manager keeps the three deck slots and the owned copies, from the first
 * launch through restarts, and what it reports to analytics. The store is the link between
 * launches: tests write keys before CreateManagers to imitate an earlier session, or call Restart
 * to see what survived. Slot changes go through Select and Deselect, which raise the selection
 * event; copies come in through CollectCards or a card config's Collect. Analytics are read from
 * the recorder, or from properties that the deck adds to an event raised by the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/cards/DeckEvents.h"
#include "game/cards/DeckManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using econtest::MakeCard;
using econtest::MakeDeck;
using game::Rarity;

class DeckManagerTest : public econtest::EconomyTest {
  protected:
    // Three starters among five cards; the starters are not first in the list.
    std::shared_ptr<game::DeckGlobalConfig> FiveCards() {
        return MakeDeck({MakeCard("brig"), MakeCard("sloop", Rarity::Common, true),
                         MakeCard("ketch", Rarity::Common, true), MakeCard("frigate", Rarity::Rare),
                         MakeCard("galley", Rarity::Common, true)});
    }
    // Returns a copy, so a list taken earlier does not follow later slot changes.
    std::vector<std::string> Slots() { return deck->Save().SelectedItems; }
};

TEST_F(DeckManagerTest, NewPlayerOwnsTheStartersInTheDeck) {
    CreateManagers(FiveCards());
    // Starters fill the slots in list order, with brig and frigate skipped.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"sloop", "ketch", "galley"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Store().GetString(game::DeckSave::SelectedKey(i)), Slots()[i]);
    for (const char* id : {"sloop", "ketch", "galley"}) {
        auto card = deck->GetCardInstance(id);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->Save->Amount(), 2) << id;
        EXPECT_FALSE(card->Save->IsNew()) << id;
    }
    EXPECT_TRUE(deck->GetCardInstance("brig")->Save->IsNew());
    // Counts distinct owned cards, not copies: three starters of two copies each give 3.
    EXPECT_EQ(deck->CardAmount(), 3);
    std::vector<std::string> collected;
    for (auto& c : deck->GetAllCollectedCards()) collected.push_back(c.Config->ID);
    EXPECT_EQ(collected, (std::vector<std::string>{"sloop", "ketch", "galley"}));
}

TEST_F(DeckManagerTest, StarterCopiesAreGrantedOnceNotOnEveryLaunch) {
    CreateManagers(FiveCards());
    game::DataManager::AddSoft(100, "Victory",
                               game::AnalyticsHelper::CurrencyTransactionType::Gameplay);
    deck->GetCardInstance("sloop")->DoUpgrade();  // spends both starter copies
    // With the amount back at 0, the next launch must not take this for a player who was not yet
    // given the starters.
    EXPECT_EQ(deck->GetCardInstance("sloop")->Save->Amount(), 0);
    Restart();
    auto sloop = deck->GetCardInstance("sloop");
    EXPECT_EQ(sloop->Save->Level(), 1);
    EXPECT_EQ(sloop->Save->Amount(), 0);
    // ketch was not upgraded and stays at 2, so the second launch did not add copies to it either.
    EXPECT_EQ(deck->GetCardInstance("ketch")->Save->Amount(), 2);
}

TEST_F(DeckManagerTest, StoredDeckIsKeptOrRefilledWhenItNamesNoCard) {
    struct Case {
        std::vector<std::string> stored;
        std::vector<std::string> expected;
    };
    // One known id is enough to keep the stored deck, owned or not, and unknown ids become empty
    // slots without moving the others. With no known id left, the starters fill it again.
    for (const Case& c : {Case{{"frigate", "", ""}, {"frigate", "", ""}},
                          Case{{"gone", "", "old"}, {"sloop", "ketch", "galley"}},
                          Case{{"", "brig", "gone"}, {"", "brig", ""}}}) {
        // All three keys are rewritten for each case, since the store lives on between them.
        for (int i = 0; i < 3; ++i) Store().SetString(game::DeckSave::SelectedKey(i), c.stored[i]);
        CreateManagers(FiveCards());
        EXPECT_EQ(Slots(), c.expected) << c.stored[0] << "," << c.stored[1] << "," << c.stored[2];
        DestroyManagers();
    }
}

TEST_F(DeckManagerTest, FallbackContentLeavesTheStoredDeckAlone) {
    Store().SetString(game::DeckSave::SelectedKey(0), "card_of_a_newer_build");
    auto config = FiveCards();
    // With fallback content the starters are used in memory only. Nothing is written, so the
    // stored card is still there once content that knows it is loaded.
    config->IsFallback = true;
    CreateManagers(config);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"sloop", "ketch", "galley"}));
    EXPECT_EQ(Store().GetString(game::DeckSave::SelectedKey(0)), "card_of_a_newer_build");
    EXPECT_FALSE(Store().HasKey(game::DeckSave::SelectedKey(1)));
    EXPECT_FALSE(Store().HasKey(game::DeckCardSave::AmountKey("sloop")));
}

TEST_F(DeckManagerTest, SlotChangesRaiseEventsAndSurviveARestart) {
    CreateManagers(FiveCards());
    std::vector<int> changed;
    eng::Subscription sub(game::DeckEvents::OnSelectionChanged,
                          [&](int i) { changed.push_back(i); });

    deck->Deselect("ketch");
    // The slot is left empty and the later cards do not move up, so slot numbers stay stable.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"sloop", "", "galley"}));
    auto selected = deck->GetAllSelectedInstance();
    // The result keeps one entry per slot, with an empty one for slot 1, so callers must test each
    // entry.
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_TRUE(selected[0] && !selected[1] && selected[2]);
    EXPECT_EQ(deck->GetSelectedCard(1), nullptr);
    EXPECT_EQ(deck->GetSelectedCard(7), nullptr);

    deck->Deselect("brig");  // in no slot: nothing happens
    EXPECT_EQ(changed, (std::vector<int>{1}));

    // Select takes the first empty slot, here 1, and ownership is not required. The deck is then
    // full, so the next Select returns false and raises no event.
    EXPECT_TRUE(deck->Select("frigate"));
    EXPECT_FALSE(deck->Select("brig"));
    EXPECT_EQ(changed, (std::vector<int>{1, 1}));
    EXPECT_EQ(deck->GetCardInstance("frigate")->GetCurrentSelectedIndex(), 1);
    EXPECT_FALSE(deck->GetCardInstance("brig")->IsSelected());

    eng::LogCapture log;
    // Valid indexes are 0 to 2. A bad one is logged and dropped, and the restart below shows that
    // the deck did not change.
    deck->Save().SetSelectedItemID("brig", 3);
    deck->Save().SetSelectedItemID("brig", -1);
    EXPECT_TRUE(log.Contains("Trying to save index 3 in a 3 parameters list"));
    EXPECT_TRUE(log.Contains("Trying to save index -1 in a 3 parameters list"));

    Restart();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"sloop", "frigate", "galley"}));
}

TEST_F(DeckManagerTest, CollectedCopiesAddUpAndSurviveARestart) {
    CreateManagers(FiveCards());
    deck->CollectCards("brig", 3);
    deck->CollectCards("brig", 2);
    deck->CollectCards("nothing", 5);  // ignored
    // Capturing starts after the unknown id, so the single error expected belongs to the negative
    // amount.
    eng::LogCapture log;
    deck->CollectCards("brig", -4);  // refused: copies only leave through upgrades
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(deck->GetCardInstance("brig")->Save->Amount(), 5);
    EXPECT_FALSE(deck->GetCardInstance("nothing"));
    EXPECT_FALSE(deck->GetCardInstance(""));
    Restart();
    EXPECT_EQ(deck->GetCardInstance("brig")->Save->Amount(), 5);
    // The three starters plus brig.
    EXPECT_EQ(deck->CardAmount(), 4);
}

TEST_F(DeckManagerTest, CollectReportsTheCardWithItsPlacement) {
    CreateManagers(FiveCards());
    // Placement and purchase type are set beforehand, because Collect receives just the amount and
    // the rarity.
    game::DeckManager::OnCardCollectStart("ShopChest", "IAP");
    deck->GetCardConfig("frigate")->Collect(3, Rarity::Rare);
    auto events = recorder->Events("card_collected");
    ASSERT_EQ(events.size(), 1u);
    const auto& d = events[0]->Data;
    std::vector<std::string> keys;
    for (auto& [key, value] : d.items()) keys.push_back(key);
    // Compared as a list, so the order of the keys counts as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"card_name", "card_type", "card_rarity",
                                              "nb_received", "placement", "purchase_type",
                                              "current_balance", "total_cards_cumulated",
                                              "current_card_level", "can_be_upgraded"}));
    EXPECT_EQ(d["card_name"], "frigate");
    EXPECT_EQ(d["card_rarity"], "Rare");
    EXPECT_EQ(d["nb_received"], 3);
    EXPECT_EQ(d["placement"], "ShopChest");
    EXPECT_EQ(d["purchase_type"], "IAP");
    EXPECT_EQ(d["current_balance"], 3);
    // Three copies are there, but the player was given no coins.
    EXPECT_EQ(d["can_be_upgraded"], false);
}

TEST_F(DeckManagerTest, CollectionIsReportedOncePerProcessAndCappedAt32) {
    std::vector<std::shared_ptr<game::ShipDefinition>> cards;
    for (int i = 0; i < 40; ++i)
        cards.push_back(MakeCard("c" + std::to_string(i), Rarity::Common, i < 2));
    CreateManagers(MakeDeck(cards));
    // Collected before the first frame runs, and still part of the report: it is put together
    // during the steps, not when the manager is created.
    deck->CollectCards("c5", 7);
    runtime.Step(2);
    auto events = recorder->Events("card_collection");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Data.size(), 32u);
    // Each card's value is a JSON text, not a nested object.
    EXPECT_EQ(events[0]->Data["c0"], "{\"Quantity\":2,\"Level\":0}");
    EXPECT_EQ(events[0]->Data["c5"], "{\"Quantity\":7,\"Level\":0}");
    DestroyManagers();
    // The mark that the report was sent outlives the manager, so a second manager stays silent.
    CreateManagers(MakeDeck(cards));  // same process: not again
    runtime.Step(2);
    EXPECT_EQ(recorder->Events("card_collection").size(), 1u);
}

TEST_F(DeckManagerTest, GameFinishedListsTheDeckByLetter) {
    CreateManagers(
        MakeDeck({MakeCard("sloop", Rarity::Common, true), MakeCard("ketch", Rarity::Epic, true),
                  MakeCard("galley", Rarity::Rare, true)},
                 5, {0, 1, 3}));
    deck->Deselect("ketch");
    game::EventProperties p = game::EventProperties::object();
    // The listener adds its entries to the object passed in, so p holds the result after the call.
    game::AnalyticsHelper::GameFinishedEvent.Invoke(p);
    // An empty slot reports "none" and has no level entry. Levels are power levels: galley is
    // Rare, so saved level 0 plus start level 1 gives 1.
    EXPECT_EQ(p, (game::EventProperties{{"skillCard_a", "sloop"},
                                        {"skillLevel_a", 0},
                                        {"skillCard_b", "none"},
                                        {"skillCard_c", "galley"},
                                        {"skillLevel_c", 1}}));
}

TEST_F(DeckManagerTest, NotificationNeedsTwoCardsAndAnUpgradableDeckCard) {
    CreateManagers(MakeDeck({MakeCard("sloop", Rarity::Common, true), MakeCard("brig")}));
    game::DataManager::AddSoft(1000, "Shop", game::AnalyticsHelper::CurrencyTransactionType::IAP);
    EXPECT_TRUE(deck->GetCardInstance("sloop")->CanUpgrade());
    EXPECT_FALSE(deck->ShouldShowNotif());  // one card owned
    deck->CollectCards("brig", 1);
    EXPECT_TRUE(deck->ShouldShowNotif());
    deck->Deselect("sloop");
    // sloop can still be upgraded, but a card outside the deck does not count.
    EXPECT_FALSE(deck->ShouldShowNotif());  // brig is owned but not in the deck
}

}  // namespace
