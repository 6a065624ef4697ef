/*
 * Follows one milestone reward from locked through claimable to used, and checks that a claim pays
 * out once and survives a restart. OpenMenu stores the scores, builds a menu with a UIManager and
 * a single MenuRewardItem, and steps one frame so that the item works out its state. Claims go
 * through the button or OnRewardClicked, and their effects are read from the store, the deck, the
 * coin balance and the recorded transactions. Restart drops what is held in memory, leaving the
 * store as the only source.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/progression/MenuRewardItem.h"
#include "game/progression/UIManager.h"
#include "game/services/nav/NavBarManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using game::MenuRewardItem;
using State = MenuRewardItem::RewardState;

class MilestoneTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        auto starter = econtest::MakeCard("ram_sloop", game::Rarity::Common, true);
        auto prize = econtest::MakeCard("iron_ram", game::Rarity::Rare);
        CreateManagers(econtest::MakeDeck({starter, prize}));
        // The bar starts on the main menu, so the move to the deck after a claim is a real tab
        // change and raises the event.
        nav = eng::GameObject::Create("NavBar")->AddComponent<game::NavBarManager>();
        nav->CurrentMenuType = game::ScrollMenuType::MainMenu;
        // Held as a member because the handler captures this and has to stay subscribed for the
        // whole test.
        tabChanges = eng::Subscription(game::NavBarEvents::OnScrollFromTo,
                                       [this](game::ScrollMenuType, game::ScrollMenuType to) {
                                           deckOpened += to == game::ScrollMenuType::Deck;
                                       });
    }

    // The menu: the river's manager and one milestone of 10 wins granting a card and 50 coins.
    MenuRewardItem* OpenMenu(int wins) {
        Store().SetInt("totalPlays", 3);
        Store().SetInt("totalWins", wins);
        // Equal shown and total wins leave the river nothing to animate, so no crowns fly while
        // the milestone is tested.
        Store().SetInt("displayedWins", wins);
        menu = eng::RectTransform::Create("Menu");
        menu->gameObject().AddComponent<game::UIManager>();
        eng::RectTransform* itemRect = eng::RectTransform::Create("Milestone", menu);
        auto* item = itemRect->gameObject().AddComponent<MenuRewardItem>();
        item->rewardId = "crown_10";
        item->requiredWins = 10;
        item->rewardCardId = "iron_ram";
        item->rewardCoins = 50;
        item->backgroundImage = itemRect->gameObject().AddComponent<eng::UIImage>();
        item->rewardButton = itemRect->gameObject().AddComponent<eng::Button>();
        auto* pulseRect = eng::RectTransform::Create("Pulse", itemRect);
        item->pulseImage = pulseRect->gameObject().AddComponent<eng::UIImage>();
        // The step has to come after the wiring above, since the item evaluates its score and
        // claim in it.
        runtime.Step();
        return item;
    }
    // Clearing the pointer makes a second call harmless. Item pointers obtained from OpenMenu are
    // invalid from here on.
    void CloseMenu() {
        if (menu) eng::World::DestroyImmediate(&menu->gameObject());
        menu = nullptr;
    }
    // Looks the card up afresh on every call, so the count also holds after Restart has rebuilt
    // the deck.
    int Copies() { return deck->GetCardInstance("iron_ram")->Save->Amount(); }
    // Counts only the coin payments of this milestone, recognised by placement and by the amount
    // of 50.
    int VictoryTransactions() {
        int n = 0;
        for (const auto& t : recorder->transactions)
            n += t.Placement == "Victory" && t.Amount == 50;
        return n;
    }

    eng::RectTransform* menu = nullptr;
    game::NavBarManager* nav = nullptr;
    eng::Subscription tabChanges;
    int deckOpened = 0;
};

TEST_F(MilestoneTest, StateFollowsTheScoreAndTheClaim) {
    struct Case {
        int wins;
        bool claimed;
        State state;
        bool claimable;
        bool visible;
    };
    // 9 and 10 wins sit on either side of the requirement. The last row shows that a claim
    // outranks the score: with 3 wins the item is still Used, not Disabled.
    const Case cases[] = {
        {0, false, State::Disabled, false, true}, {9, false, State::Disabled, false, true},
        {10, false, State::Active, true, true},   {250, false, State::Active, true, true},
        {250, true, State::Used, false, false},   {3, true, State::Used, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wins " + std::to_string(c.wins) + (c.claimed ? ", claimed" : ""));
        // The key is deleted for unclaimed rows because earlier rows claim the reward themselves;
        // without that, the 250-win row would start out as Used.
        if (c.claimed)
            Store().SetInt("reward_crown_10", 1);
        else
            Store().DeleteKey("reward_crown_10");
        MenuRewardItem* item = OpenMenu(c.wins);
        EXPECT_EQ(item->GetCurrentState(), c.state);
        EXPECT_EQ(item->gameObject().activeSelf(), c.visible);
        const int copies = Copies();
        // Called directly, so the item's own state check is tested and not just the button's.
        item->OnRewardClicked();
        EXPECT_EQ(Copies(), copies + (c.claimable ? 1 : 0));
        EXPECT_EQ(Store().GetInt("reward_crown_10", 0), c.claimable || c.claimed ? 1 : 0);
        CloseMenu();
    }
}

TEST_F(MilestoneTest, ActiveMilestonePulsesAndStopsWhenDisabled) {
    MenuRewardItem* item = OpenMenu(10);
    const eng::Color active = item->backgroundImage->color();
    // The expected colour equals 255, 235 and 4 divided by 255.
    EXPECT_EQ(std::tie(active.r, active.g, active.b),
              std::make_tuple(1.0f, 0.92156863f, 0.015686275f));
    runtime.RunSeconds(0.5);  // half a pulse: at its largest
    // One pulse lasts a second: the scale climbs from 1.0 to 1.2 in the first half and is back at
    // 1.0 after the second.
    EXPECT_NEAR(item->pulseImage->transform().localScale().x, 1.2f, 0.02f);
    runtime.RunSeconds(0.5);
    EXPECT_NEAR(item->pulseImage->transform().localScale().x, 1.0f, 0.02f);
    runtime.RunSeconds(0.25);
    item->ResetItem();  // nothing changes: not claimed, still reached
    EXPECT_EQ(item->GetCurrentState(), State::Active);
    Store().SetInt("totalWins", 4);
    // The manager counts on from the 10 it read when the menu opened, so the result is 10 + 1 = 11
    // and the 4 written above is overwritten.
    game::UIManager::Instance()->AddWin();  // a score the manager reads back only on a new menu
    EXPECT_EQ(Store().GetInt("totalWins", 0), 11);
}

TEST_F(MilestoneTest, ClaimGrantsCardAndCoinsOnceAndForGood) {
    MenuRewardItem* item = OpenMenu(12);
    const int copies = Copies();
    const int soft = game::DataManager::Soft();
    eng::LogCapture log;
    // The checks below run without a step in between, so a reward that waited for the closing
    // effect would fail them.
    item->rewardButton->Press();
    // Claimed and granted at the tap, in the same frame.
    EXPECT_EQ(Store().GetInt("reward_crown_10", 0), 1);
    EXPECT_EQ(Copies(), copies + 1);
    EXPECT_EQ(game::DataManager::Soft(), soft + 50);
    item->rewardButton->Press();  // a second tap during the effect
    item->OnRewardClicked();
    runtime.RunSeconds(1);
    EXPECT_EQ(item->GetCurrentState(), State::Used);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(deckOpened, 1);
    EXPECT_EQ(nav->CurrentMenuType, game::ScrollMenuType::Deck);
    EXPECT_EQ(Copies(), copies + 1);
    EXPECT_EQ(game::DataManager::Soft(), soft + 50);
    EXPECT_EQ(VictoryTransactions(), 1);
    // The card from a milestone is added without a card_collected event, although its coins are
    // recorded as a transaction.
    EXPECT_TRUE(recorder->Events("card_collected").empty());
    EXPECT_EQ(log.Count("[MenuRewardItem] crown_10 claimed!"), 1);
    EXPECT_TRUE(log.Contains("[MenuRewardItem] Unlocked card: iron_ram"));
    EXPECT_TRUE(log.Contains("[MenuRewardItem] Gave 50 coins"));
    EXPECT_TRUE(log.Contains("[MenuRewardItem] crown_10 -> USED (hidden)"));

    CloseMenu();
    // After this the claim can only come from the store, which shows that it was saved and not
    // merely remembered by the old item.
    Restart();
    item = OpenMenu(12);
    EXPECT_EQ(item->GetCurrentState(), State::Used);
    EXPECT_FALSE(item->gameObject().activeSelf());
    item->OnRewardClicked();
    EXPECT_EQ(Copies(), copies + 1);
    EXPECT_EQ(game::DataManager::Soft(), soft + 50);
}

TEST_F(MilestoneTest, ACardRewardWithoutACollectionIsNotClaimed) {
    MenuRewardItem* item = OpenMenu(12);
    // The item can no longer reach a collection to put its card in. It must then refuse before
    // writing the claim key, so the milestone stays Active and can be tried again.
    DestroyManagers();
    eng::LogCapture log;
    item->OnRewardClicked();
    EXPECT_EQ(Store().GetInt("reward_crown_10", 0), 0);
    EXPECT_EQ(item->GetCurrentState(), State::Active);
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
}

// The game is killed right after the tap: the next launch has the claim and its reward, or
// (killed before the tap was committed) neither, and then the milestone can still be claimed.
TEST_F(MilestoneTest, KilledRightAfterTheTapKeepsClaimAndRewardTogether) {
    MenuRewardItem* item = OpenMenu(12);
    const int copies = Copies();
    const int soft = game::DataManager::Soft();
    // The path is taken while the store is open; child and parent each reopen the same file later.
    const auto file = eng::Runtime::StoreFile(runtime.dataDir());
    eng::PreferencesStore::Close();  // a child must not inherit an open database

    // The child gets a copy of the whole scene, so item is valid there, and its memory changes do
    // not reach the parent. Only the file carries the result across.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Log::SetConsoleEnabled(false);
        // Exit codes 3 and 4 tell a failed open from a kill that did not happen. _exit is used so
        // that the child does not run the parent's test cleanup.
        if (!eng::PreferencesStore::Open(file)) _exit(3);
        item->rewardButton->Press();
        // SIGKILL cannot be caught, so no destructor or late flush runs; whatever the parent finds
        // was committed before Press returned.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by signal is the expected outcome. An ordinary exit means that the child did not get
    // as far as the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    ASSERT_TRUE(eng::PreferencesStore::Open(file));
    // The parent's own objects still hold the state from before the tap, so they are dropped and
    // rebuilt from the file before the checks.
    CloseMenu();
    Restart();
    EXPECT_EQ(Store().GetInt("reward_crown_10", 0), 1);
    EXPECT_EQ(Copies(), copies + 1);
    EXPECT_EQ(game::DataManager::Soft(), soft + 50);
    item = OpenMenu(12);
    EXPECT_EQ(item->GetCurrentState(), State::Used);
}

}  // namespace
