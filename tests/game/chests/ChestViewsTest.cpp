/*
 * Drives the chest screens without a player: the slot row, the details popup, the opening view,
 * the flying currency icons, the match-end strip and the menu bot's chore. Handlers such as
 * OnClicked are called directly, after which the test reads texts, colours and active flags along
 * with the timer manager's slot states. Two clocks are involved: TestClock moves the wall time
 * that unlocks depend on, while the runtime runs the frames in which views refresh and animations
 * play. Moving the wall clock alone does not redraw anything, so a Step follows it. Rewarded
 * videos answer inside the call, so their effects can be checked at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestsTimerEvents.h"
#include "game/chests/ui/ChestInfoPopup.h"
#include "game/chests/ui/ChestOpeningView.h"
#include "game/chests/ui/ChestScreens.h"
#include "game/chests/ui/ChestSlotsRow.h"
#include "game/chests/ui/ChestTimerVisual.h"
#include "game/chests/ui/ChestUi.h"
#include "game/chests/ui/ChestWidgets.h"
#include "game/chests/ui/ChestsAutoplay.h"
#include "game/chests/ui/GenericRewardAnimator.h"
#include "game/chests/ui/MatchChestReward.h"
#include "tests/game/chests/ChestTimerTestSupport.h"

namespace {

using State = game::ChestsTimerManager::SlotState;

// A missing object counts as hidden, and so does an active one under an inactive parent.
bool Shown(const eng::Ref<eng::GameObject>& object) {
    return object.Get() && object->activeInHierarchy();
}
bool AllShown(const std::vector<eng::Ref<eng::GameObject>>& objects) {
    for (const auto& o : objects) {
        if (!Shown(o)) return false;
    }
    // An empty list fails, so a state whose elements were left unassigned cannot pass as shown.
    return !objects.empty();
}
// Unlike AllShown, an empty list passes here.
bool NoneShown(const std::vector<eng::Ref<eng::GameObject>>& objects) {
    for (const auto& o : objects) {
        if (Shown(o)) return false;
    }
    return true;
}

class ChestViewsTest : public chesttest::TimerTest {
  protected:
    void SetUp() override {
        // The managers come first, since the views built below work on them.
        TimerTest::SetUp();
        canvas = game::chest_ui::OverlayCanvas("Menu", 0);
        eng::RectTransform* row = game::ui::Box(*canvas, "Row", {0.5f, 0}, {0, 440}, {1040, 280});
        slots = game::BuildChestSlots(*row);
        screens = game::EnsureChestScreens();
        runtime.Step();
    }
    void TearDown() override {
        // The views are destroyed before the managers they use. The chest screens have a root of
        // their own outside this canvas, so they are looked up by name.
        if (canvas) eng::World::DestroyImmediate(&canvas->gameObject());
        for (auto* c : eng::World::FindObjectsOfType<eng::RectTransform>(true)) {
            if (c->gameObject().name() == "ChestScreens")
                eng::World::DestroyImmediate(&c->gameObject());
        }
        TimerTest::TearDown();
    }
    game::ChestTimerVisual& Slot(int i) { return *slots[static_cast<size_t>(i)]; }
    // Fills slots 0-3 with gift (ready), wood (180), iron (90), gold (1440).
    void FillSlots() {
        // Chests arrive in cycle order, first the initial cycle and then the recurring one, each
        // in the first empty slot. The gift has a duration of 0 and is ready on arrival.
        for (int i = 0; i < 4; ++i) timers->CollectNewChest();
    }
    void Earn(int gems) {
        game::ChestsManager::EarnHard(gems, "Test",
                                      game::ChestsManager::CurrencyTransactionType::Gameplay);
    }

    eng::RectTransform* canvas = nullptr;
    std::vector<game::ChestTimerVisual*> slots;
    game::ChestScreens screens;
};

TEST_F(ChestViewsTest, SlotRowShowsEveryState) {
    ASSERT_EQ(slots.size(), 4u);
    for (auto* slot : slots) {
        EXPECT_TRUE(Shown(slot->EmptyDock));
        EXPECT_FALSE(Shown(slot->ChestDock));
    }
    FillSlots();
    timers->StartChestTimer(2);  // iron, 90 minutes
    clock.AdvanceMinutes(1);
    runtime.Step();

    EXPECT_TRUE(AllShown(Slot(0).ReadyStateElements));
    EXPECT_TRUE(NoneShown(Slot(0).LockedStateElements));
    EXPECT_TRUE(AllShown(Slot(1).LockedStateElements));
    // Locked chests show their full duration with zero parts left out: 180 minutes is 3h and 1440
    // is 1d.
    EXPECT_EQ(Slot(1).TotalTime->text(), "3h");
    EXPECT_EQ(Slot(3).TotalTime->text(), "1d");
    // Another chest is unlocking, so the row shows a gem price on that slot and not on this locked
    // one.
    EXPECT_FALSE(Shown(Slot(1).HardCurrencyParent));
    EXPECT_TRUE(AllShown(Slot(2).TimerStateElements));
    EXPECT_TRUE(Slot(2).IsTimerState());
    EXPECT_EQ(Slot(2).Timer->text(), "1h 29min");
    EXPECT_TRUE(Shown(Slot(2).HardCurrencyParent));
    // 89 minutes at 10 gems an hour come to 14.83, shown as 15.
    EXPECT_EQ(Slot(2).HardCurrencyPrice->text(), "15");
    EXPECT_EQ(Slot(2).HardCurrencyPrice->color(), game::chest_ui::kUnaffordable);
    // Exactly the price: the colour changes as soon as the balance reaches it, and the next frame
    // shows it.
    Earn(15);
    runtime.Step();
    EXPECT_EQ(Slot(2).HardCurrencyPrice->color(), game::chest_ui::kAffordable);

    // The countdown runs out: the slot turns ready by itself.
    clock.AdvanceMinutes(89);
    runtime.Step(2);
    EXPECT_TRUE(AllShown(Slot(2).ReadyStateElements));
    EXPECT_FALSE(Slot(2).IsTimerState());
}

TEST_F(ChestViewsTest, TappingASlot) {
    FillSlots();
    int infos = 0;
    eng::Subscription sub(game::ChestsTimerEvents::OnChestInfo, [&](int) { ++infos; });
    runtime.Step();

    // A ready chest opens at once, without the popup.
    Slot(0).OnClicked();
    EXPECT_EQ(infos, 0);
    EXPECT_FALSE(screens.popup->IsShown());
    EXPECT_TRUE(screens.opening->IsShown());
    // The slot is freed when the opening starts, not when the loot is collected, so the row
    // already shows it empty behind the opening view.
    EXPECT_EQ(timers->GetSlotState(0), State::Empty);
    EXPECT_TRUE(Shown(Slot(0).EmptyDock));
    screens.opening->Hide();

    // An empty slot does nothing; a locked one asks for its details.
    Slot(0).OnClicked();
    EXPECT_EQ(infos, 0);
    Slot(1).OnClicked();
    EXPECT_EQ(infos, 1);
    // The popup listens to the same event the test counts, so the tap is enough to open it.
    EXPECT_TRUE(screens.popup->IsShown());
    EXPECT_EQ(screens.popup->Index(), 1);
    EXPECT_EQ(screens.popup->Title->text(), "wood Crate");
}

TEST_F(ChestViewsTest, PopupOffersWhatTheSlotAllows) {
    FillSlots();
    // One popup object serves every slot; each Show(i) fills it again from that slot's current
    // state.
    auto& popup = *screens.popup;
    auto shown = [](const eng::Ref<eng::Button>& b) {
        return b.Get() && b->gameObject().activeSelf();
    };

    popup.Show(1);  // nothing unlocks: start it
    EXPECT_EQ(popup.Description->text(), game::ChestInfoPopup::kIdleText);
    EXPECT_TRUE(Shown(popup.UnlockButton));
    EXPECT_FALSE(shown(popup.HardCurrencyButton));
    EXPECT_EQ(popup.Timer->text(), "3h");
    EXPECT_EQ(popup.CardsCount->text(), "4");
    // The coins are shown as a range even though the curve is a constant 20.
    EXPECT_EQ(popup.SoftCurrencyQuantity->text(), "20-22");
    popup.OnOpenClicked();
    // Starting the unlock also closes the popup, so it has to be shown again to see the new state.
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);
    EXPECT_FALSE(popup.IsShown());

    popup.Show(1);  // its own unlock: finish it with gems
    EXPECT_EQ(popup.Description->text(), game::ChestInfoPopup::kUnlockingSoonText);
    EXPECT_FALSE(Shown(popup.UnlockButton));
    EXPECT_TRUE(shown(popup.HardCurrencyButton));
    runtime.Step();
    // A running countdown keeps its zero minutes, unlike the plain duration "3h" shown before the
    // start.
    EXPECT_EQ(popup.Timer->text(), "3h 00min");

    popup.Show(2);  // another one unlocks: the full price, red and not pressable while short
    EXPECT_EQ(popup.Description->text(), game::ChestInfoPopup::kAnotherUnlockingText);
    // The iron chest has not started, so all of its 90 minutes are charged: 1.5 hours at 10 gems
    // is 15.
    EXPECT_EQ(popup.HardCurrencyPrice->text(), "15");
    EXPECT_EQ(popup.HardCurrencyPrice->color(), game::chest_ui::kUnaffordable);
    EXPECT_FALSE(popup.HardCurrencyButton->interactable());
    // The popup is shown again after the gems arrive, so that the button is set from the new
    // balance.
    Earn(20);
    popup.Show(2);
    EXPECT_TRUE(popup.HardCurrencyButton->interactable());
    popup.OnHardClicked();
    EXPECT_FALSE(popup.IsShown());
    // Paying opens the chest straight away: the slot goes from locked to empty without an unlock
    // of its own, and 20 - 15 leaves 5 gems.
    EXPECT_EQ(timers->GetSlotState(2), State::Empty);
    EXPECT_EQ(game::DataManager::Hard(), 5);
    EXPECT_EQ(timers->GetSlotState(1), State::Unlocking);  // the other unlock goes on

    // Open on its own unlocking chest, the popup closes itself once the chest is ready.
    popup.Show(1);
    runtime.Step();
    EXPECT_TRUE(popup.IsShown());
    // No time has passed since the wood chest was started, so the full 180 minutes are needed.
    clock.AdvanceMinutes(180);
    runtime.Step(2);
    EXPECT_FALSE(popup.IsShown());
    // The popup closes itself but does not open the chest; that still takes a tap on the slot.
    EXPECT_EQ(timers->GetSlotState(1), State::Ready);
}

TEST_F(ChestViewsTest, VideoLabelsOnThePopup) {
    // The manager is taken down before the setting changes, so the new one starts with it.
    DestroyTimers();
    timerConfig->_hardCurrencyPerHour = 0;  // no gems: the video is the way to hurry
    CreateTimers();
    video->adsImplemented = true;
    FillSlots();
    auto& popup = *screens.popup;
    timers->StartChestTimer(2);  // iron, 90 minutes

    popup.Show(2);
    EXPECT_TRUE(Shown(popup.RVButton));
    // The label gives the minutes one video skips, not the time left.
    EXPECT_EQ(popup.SpeedUpRVButtonText->text(), "-30min");
    runtime.Step();
    EXPECT_TRUE(popup.SpeedUpRVButtonText->gameObject().activeSelf());
    EXPECT_TRUE(Shown(popup.SpeedUpRVDefaultText));
    EXPECT_FALSE(Shown(popup.SpeedUpRVUnlockText));
    // 90 - 59 = 31 minutes, one more than a video skips, so the label still offers a speed-up
    // rather than an unlock.
    clock.AdvanceMinutes(59);  // 31 minutes left
    runtime.Step();
    EXPECT_TRUE(Shown(popup.SpeedUpRVDefaultText));
    clock.AdvanceMinutes(1);  // 30 left: the next video finishes it
    runtime.Step();
    EXPECT_FALSE(Shown(popup.SpeedUpRVDefaultText));
    EXPECT_TRUE(Shown(popup.SpeedUpRVUnlockText));
    popup.OnRVClicked();
    EXPECT_FALSE(popup.IsShown());
    // The video covers the last 30 minutes, and the chest is opened in the same call, which
    // empties the slot.
    EXPECT_EQ(timers->GetSlotState(2), State::Empty);

    // Without adverts the video is never offered; an hour's video reads "-1h".
    video->adsImplemented = false;
    // Possible because slot 2 was emptied above: no other unlock is running.
    timers->StartChestTimer(1);
    popup.Show(1);
    EXPECT_FALSE(Shown(popup.RVButton));
    DestroyTimers();
    timerConfig->_rvMinutesSkipped = 60;
    // The chests and the running unlock come back from the store, so slot 1 can be shown again
    // with the new setting.
    CreateTimers();
    popup.Show(1);
    // The label is filled in even while adverts are off and the button is hidden.
    EXPECT_EQ(popup.SpeedUpRVButtonText->text(), "-1h");
}

// Three chests of known contents: a card the player lacks, coins, and more of that card.
std::vector<game::ChestLoot> Chests(const std::shared_ptr<game::ChestConfig>& config,
                                    const std::shared_ptr<game::ItemConfig>& card,
                                    const std::shared_ptr<game::ItemConfig>& coins, int count) {
    std::vector<game::ChestLoot> chests;
    for (int i = 0; i < count; ++i) {
        game::ChestLoot chest;
        chest.Config = config;
        // Two loots per chest: index 0 is three copies of the card, index 1 is 25 coins. This is
        // display data; nothing is granted to the player here.
        chest.Loots = {{3, card, game::Rarity::Common}, {25, coins, game::Rarity::Common}};
        chests.push_back(chest);
    }
    return chests;
}

TEST_F(ChestViewsTest, ThreeChestsPlayInVeryFastModeOneAfterTheOther) {
    auto& view = *screens.opening;
    int done = 0;
    // The view expects loot that was already granted, so the test adds the 3 x 3 copies itself
    // before showing it.
    deck->CollectCards("brig", 9);  // what the three chests granted
    view.Show(Chests(chestKinds[0], cards[1], chests->Config->SoftConfig, 3), [&] { ++done; });
    EXPECT_TRUE(view.VeryFast());
    // The chest on screen is not counted, which leaves two of the three.
    EXPECT_EQ(view.QueuedChests(), 2u);
    EXPECT_EQ(view.CurrentState(), game::ChestOpeningView::State::ChestOpen);

    // It opens by itself on the next frame, and reveals a loot every 0.05 s.
    runtime.Step();
    EXPECT_EQ(view.CurrentState(), game::ChestOpeningView::State::CardOpen);
    // The burst comes 0.75 s after the opening, with the first loot.
    ASSERT_TRUE(runtime.RunUntil([&] { return Shown(view.ItemLeftParent); }, 0.8));
    EXPECT_EQ(view.CurrentIndex(), 0);
    // 0.03 s is less than the 0.05 s between loots; the next 0.04 s bring the total to 0.07 s and
    // the second loot out.
    runtime.RunSeconds(0.03);
    EXPECT_EQ(view.CurrentIndex(), 0);
    runtime.RunSeconds(0.04);
    EXPECT_EQ(view.CurrentIndex(), 1);
    runtime.RunSeconds(0.07);
    // Both loots are out, so the view moves on to the summary with the collect button.
    EXPECT_EQ(view.CurrentState(), game::ChestOpeningView::State::Resume);
    EXPECT_TRUE(Shown(view.CollectButton));
    EXPECT_FALSE(Shown(view.MoreButton));  // chests are queued

    // The first chest's card shows the copies as they stood before the two queued chests.
    auto* card = view.LootVisuals()[0];
    ASSERT_TRUE(card->ProgressBar.Get());
    // The save already holds 9 copies. Taking off the 3 in each of the two queued chests gives 3,
    // against the 2 an upgrade needs.
    EXPECT_EQ(card->ProgressBar->ProgressText->text(), "3/2");
    // 3 shown minus the 3 from this chest is 0, so these are the player's first copies.
    EXPECT_TRUE(Shown(card->NewParent));

    view.Hide();  // collect: the next chest, still very fast
    EXPECT_EQ(done, 0);
    // The speed was chosen by the first Show for three chests and holds for the whole queue,
    // although a queue of two would play at normal speed.
    EXPECT_TRUE(view.VeryFast());
    EXPECT_EQ(view.QueuedChests(), 1u);
    // One chest is still queued: 9 - 3 = 6.
    EXPECT_EQ(view.LootVisuals()[0]->ProgressBar->ProgressText->text(), "6/2");
    EXPECT_FALSE(Shown(view.LootVisuals()[0]->NewParent));  // not its first copies any more
    // Long enough for the 0.75 s before the burst and for both loots.
    runtime.RunSeconds(1.2);
    EXPECT_EQ(view.CurrentState(), game::ChestOpeningView::State::Resume);
    view.Hide();
    EXPECT_EQ(view.LootVisuals()[0]->ProgressBar->ProgressText->text(), "9/2");
    runtime.RunSeconds(1.2);
    view.Hide();
    // The callback runs once, when the last chest is collected and not after each one.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view.IsShown());
    EXPECT_FALSE(view.VeryFast());
}

TEST_F(ChestViewsTest, TwoChestsPlayAtNormalSpeedAndOfferMoreOnlyOnceForTheLast) {
    video->adsImplemented = true;
    // Both conditions for the offer are set, so its absence on the first chest is due to the
    // queue. The flag stays on for the whole test.
    chestKinds[0]->CanRVMore = true;
    auto& view = *screens.opening;
    view.Show(Chests(chestKinds[0], cards[1], chests->Config->SoftConfig, 2), nullptr);
    EXPECT_FALSE(view.VeryFast());
    runtime.RunSeconds(2);
    EXPECT_EQ(view.CurrentState(), game::ChestOpeningView::State::ChestOpen);  // waits for a tap
    // Stands for the player's tap: at normal speed the chest does not open without it.
    view.Skip();
    // Just past the 0.75 s burst that brings the first loot.
    runtime.RunSeconds(0.8);
    EXPECT_EQ(view.CurrentIndex(), 0);
    runtime.RunSeconds(0.4);
    EXPECT_EQ(view.CurrentIndex(), 0);  // loots come out every 0.5 s
    // The second loot is due at 0.75 + 0.5 = 1.25 s. The test has now gone from 1.2 s, before it,
    // to 1.35 s, after it.
    runtime.RunSeconds(0.15);
    EXPECT_EQ(view.CurrentIndex(), 1);
    runtime.RunSeconds(0.6);
    ASSERT_EQ(view.CurrentState(), game::ChestOpeningView::State::Resume);
    EXPECT_FALSE(Shown(view.MoreButton));  // one chest still queued
    // Collecting brings up the second chest, which waits for a tap of its own.
    view.Hide();
    view.Skip();
    runtime.RunSeconds(2);
    ASSERT_EQ(view.CurrentState(), game::ChestOpeningView::State::Resume);
    EXPECT_TRUE(Shown(view.MoreButton));

    // The second opening grants the same chest again and plays it at once, with no third offer.
    const int coins = game::DataManager::Soft();
    view.OnMoreClicked();
    EXPECT_EQ(video->videoPlacements.back(), "ChestOpenMore");
    // More coins than before shows a real grant, not a replay of the animation.
    EXPECT_GT(game::DataManager::Soft(), coins);
    // No Skip was needed: the repeated chest starts without waiting for a tap.
    EXPECT_EQ(view.CurrentState(), game::ChestOpeningView::State::CardOpen);
    runtime.RunSeconds(3);
    ASSERT_EQ(view.CurrentState(), game::ChestOpeningView::State::Resume);
    EXPECT_FALSE(Shown(view.MoreButton));

    // Offline (no adverts): never offered.
    view.Hide();
    video->adsImplemented = false;
    view.Show(Chests(chestKinds[0], cards[1], chests->Config->SoftConfig, 1), nullptr);
    view.Skip();
    runtime.RunSeconds(3);
    ASSERT_EQ(view.CurrentState(), game::ChestOpeningView::State::Resume);
    // The chest still allows the offer, so the missing adverts alone hide the button.
    EXPECT_FALSE(Shown(view.MoreButton));
}

TEST_F(ChestViewsTest, AnimatorWithNothingToFlyOnlyFinishes) {
    auto& animator = *screens.animator;
    int ticks = 0, finals = 0;
    auto* from = game::ui::Box(*canvas, "From", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* to = game::ui::Box(*canvas, "To", {0.5f, 1}, {0, -80}, {100, 100});
    animator.AnimateCurrency(
        0, 5, from, to, {60, 60}, true, true, [&] { ++ticks; }, [&] { ++finals; }, 0, nullptr, 120,
        nullptr);
    // With an amount of 0 no icon is taken, although 5 were asked for. The final callback still
    // runs, inside the call, so callers waiting for it are not left hanging.
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(animator.MovingItems(), 0u);

    // A whole flight: one tick per icon, then the final call; everything back in the pools.
    animator.AnimateCurrency(
        50, 5, from, to, {60, 60}, true, true, [&] { ++ticks; }, [&] { ++finals; }, 0, nullptr, 120,
        nullptr);
    // The amount (50) and the number of icons (5) are separate; one text goes along with the whole
    // flight.
    EXPECT_EQ(animator.MovingItems(), 5u);
    EXPECT_EQ(animator.MovingTexts(), 1u);
    runtime.RunSeconds(4);
    EXPECT_EQ(ticks, 5);
    // One final call from each of the two animations.
    EXPECT_EQ(finals, 2);
    EXPECT_EQ(animator.ReadyItems(), 5u);
    EXPECT_EQ(animator.ReadyTexts(), 1u);
    EXPECT_EQ(animator.PlayingSequences(), 0u);
}

TEST_F(ChestViewsTest, DisablingTheAnimatorMidFlightReturnsEveryItemOnce) {
    auto& animator = *screens.animator;
    auto* from = game::ui::Box(*canvas, "From", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* to = game::ui::Box(*canvas, "To", {0.5f, 1}, {0, -80}, {100, 100});
    int finals = 0;
    animator.AnimateCurrency(
        10, 4, from, to, {60, 60}, true, true, {}, [&] { ++finals; }, 0, nullptr, 120, nullptr);
    // A second flight starts while the first is in the air, so both have to be returned: 4 + 3 = 7
    // icons and one text each.
    animator.AnimateCurrency(
        10, 3, from, to, {60, 60}, true, true, {}, [&] { ++finals; }, 0, nullptr, 120, nullptr);
    // Early enough that the icons are still moving when the animator is disabled.
    runtime.RunSeconds(0.5);
    animator.gameObject().SetActive(false);
    EXPECT_EQ(animator.ReadyItems(), 7u);
    EXPECT_EQ(animator.ReadyTexts(), 2u);
    EXPECT_EQ(animator.MovingItems(), 0u);
    EXPECT_EQ(animator.PlayingSequences(), 0u);
    animator.gameObject().SetActive(true);
    runtime.RunSeconds(3);
    EXPECT_EQ(animator.ReadyItems(), 7u);  // no flight came back to return them twice
    // Flights cut short are dropped: their final callbacks do not run, not even after the animator
    // is enabled again.
    EXPECT_EQ(finals, 0);
    // The pools are used first in, first out, and grow only when empty.
    animator.AnimateCurrency(10, 9, from, to, {60, 60}, false, true, {}, {}, 0, nullptr, 120,
                             nullptr);
    // Nine icons were needed and seven were pooled, so all seven are in use and two were added.
    EXPECT_EQ(animator.ReadyItems(), 0u);
    EXPECT_EQ(animator.MovingItems(), 9u);
}

TEST_F(ChestViewsTest, WidgetsAndTheMatchEndStrip) {
    // Set before the component is added, so the picture, created with no sprite name, can take its
    // sprite from this setting.
    chests->Config->HardIcon = "icon/gem";
    auto* image = game::ui::Picture(*canvas, "Gem", "", {0.5f, 0.5f}, {}, {50, 50});
    image->gameObject().AddComponent<game::HardIconReplacer>();
    auto* free = game::ui::Box(*canvas, "Free", {0.5f, 0.5f}, {}, {50, 50});
    free->gameObject().AddComponent<game::FreeChestButton>();
    runtime.Step();
    EXPECT_TRUE(image->sprite());
    EXPECT_FALSE(free->gameObject().activeSelf());
    free->gameObject().SetActive(true);
    // No frame ran in between, so the button hid itself while it was being enabled.
    EXPECT_FALSE(free->gameObject().activeSelf());

    auto* strip = game::BuildMatchChestReward(*canvas, {0, 0});
    // Puts the chest in a slot right away and returns what was won; the strip only shows that
    // result.
    game::MatchChest won = game::CollectMatchChest();
    EXPECT_EQ(won.slot, 0);
    ASSERT_TRUE(won.chest);
    EXPECT_EQ(won.chest->ID, "gift");
    strip->Show(won);
    EXPECT_EQ(strip->Caption->text(), "gift Crate won!");
    EXPECT_TRUE(strip->FlyingChest->gameObject().activeSelf());
    runtime.RunSeconds(2);
    EXPECT_FALSE(strip->FlyingChest->gameObject().activeSelf());  // landed in its slot
    EXPECT_TRUE(strip->SlotIcons[0]->gameObject().activeSelf());

    // Together with the gift, this fills all four slots.
    for (int i = 0; i < 3; ++i) game::CollectMatchChest();
    // Remembered to show that a win with full slots does not use up a chest of the cycle: the same
    // one comes next.
    const std::string next = timers->GetNextChestConfig()->ID;
    game::MatchChest full = game::CollectMatchChest();
    EXPECT_TRUE(full.slotsFull);
    // -1 means no slot was given, so it must not be used as an index.
    EXPECT_EQ(full.slot, -1);
    EXPECT_EQ(timers->GetNextChestConfig()->ID, next);
    strip->Show(full);
    EXPECT_EQ(strip->Caption->text(), game::MatchChestReward::kSlotsFullText);
}

}  // namespace

namespace {

TEST_F(ChestViewsTest, MenuBotOpensReadyChestsAndStartsTheNextUnlock) {
    // The fourth slot stays empty, so the chore also has to cope with a slot that has nothing to
    // do.
    for (int i = 0; i < 3; ++i) timers->CollectNewChest();  // gift (ready), wood, iron
    std::vector<eng::Ref<game::ChestTimerVisual>> row(slots.begin(), slots.end());
    int opened = 0;
    eng::Subscription sub(
        game::ChestEvents::OnChestOpened,
        [&](const std::vector<game::ChestLoot>&, std::function<void()>) { ++opened; });
    // Which cards drop is left open, so the copies of all three cards in the deck are added up and
    // compared as a total.
    const int copies = deck->GetCardInstance("brig")->Save->Amount() +
                       deck->GetCardInstance("sloop")->Save->Amount() +
                       deck->GetCardInstance("frigate")->Save->Amount();
    // Like the menu bot: a tap, then a pause, while the chore says it has work.
    auto runChore = [&] {
        // The limit ends the test with a failure if the chore keeps finding work: 200 taps at 0.3
        // s are a minute of play.
        for (int taps = 0; taps < 200; ++taps) {
            // False means that nothing is left to tap, which ends the loop with success.
            if (!game::RunChestChore(row)) return true;
            runtime.RunSeconds(0.3);
        }
        return false;
    };
    ASSERT_TRUE(runChore());
    EXPECT_EQ(opened, 1);  // the gift, tapped through to the collect button
    EXPECT_FALSE(screens.opening->IsShown());
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), 1);  // and the wood chest unlocking
    EXPECT_FALSE(screens.popup->IsShown());

    clock.AdvanceMinutes(180);
    // Lets the views see that the wood chest is ready before the chore looks at them.
    runtime.Step();
    ASSERT_TRUE(runChore());
    EXPECT_EQ(opened, 2);
    // Slot 1 was emptied, so iron in slot 2 is the next chest to unlock.
    EXPECT_EQ(timers->GetCurrentUnlockChestIndex(), 2);
    const int after = deck->GetCardInstance("brig")->Save->Amount() +
                      deck->GetCardInstance("sloop")->Save->Amount() +
                      deck->GetCardInstance("frigate")->Save->Amount();
    EXPECT_EQ(after - copies, 8);  // two chests of four copies each
}

}  // namespace

namespace {

TEST_F(ChestViewsTest, OnlyAWonMatchBringsAChestToTheMatchEnd) {
    auto* panel = eng::GameObject::Create("EndGame");
    auto* end = panel->AddComponent<game::EndGameResults>();
    // The strip is created on the test canvas and handed to the results panel, which decides
    // whether to show it.
    end->chestReward = game::BuildMatchChestReward(*canvas, {0, 0});
    end->ShowEndGameResults(false, 1, 2);
    // After a loss the first slot is still empty, so no chest was collected.
    EXPECT_EQ(timers->FirstEmptySlot(), 0);
    EXPECT_FALSE(end->chestReward->gameObject().activeSelf());

    end->ShowEndGameResults(true, 2, 1);
    // The very first chest of the cycle: the lost match did not move the cycle on.
    EXPECT_EQ(timers->GetCollectedChest(0), chestKinds[4]);  // the cycle's first chest, "gift"
    EXPECT_TRUE(end->chestReward->gameObject().activeSelf());
    EXPECT_EQ(end->chestReward->Caption->text(), "gift Crate won!");
    // The panel is not under the canvas, so TearDown would not remove it.
    eng::World::DestroyImmediate(panel);
}

}  // namespace
