// The draft overlay: what it shows for ship and upgrade offers, when the choice reaches the match
// (only after the selection effect), and that nothing can be chosen twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/ShipUnit.h"
#include "tests/game/battleui/ScreensTestSupport.h"

namespace screenstest {
namespace {

using game::ArmyShip;
using game::UpgradeOffer;

// Drives the draft overlay in two ways. Some tests start a real draft routine on the match
// manager, whose waiting flag tells when a choice has arrived. Others reset the overlay's manager
// link and call the Show methods directly, to check only what the cards display. The overlay is
// built before a draft starts, and the runtime is advanced by chosen amounts between checks, so a
// test can look right after a tap, in the middle of the effect or after its end.
class ChoiceUITest : public ScreensTest {
  protected:
    void SetUp() override {
        // Three ships are just enough for a full offer. Tests index them in this order: ships[0]
        // is the sloop, ships[1] the brig, ships[2] the ketch.
        for (const char* id : {"sloop", "brig", "ketch"}) AddShip(id);
        MakeManager();
    }
    // Runs a real ship draft until the player's choice is awaited.
    void StartShipDraft() {
        // The routine needs runtime steps to get to the offer, so this waits for the flag for up
        // to 1 s instead of expecting it at once.
        manager->StartRoutine(manager->DraftUnitsProcess(true));
        ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingShipPick(); }, 1.0));
    }
};

TEST_F(ChoiceUITest, ShipOffersShowThreeNamedCardsThatGrowToTheirSize) {
    ChoiceScreen s = BuildChoice();
    StartShipDraft();
    // The expected labels and pictures come from the manager's own offers, in their order: card i
    // must show offer i, whichever ship that is.
    const auto offers = manager->CurrentShipOffers();
    ASSERT_EQ(offers.size(), 3u);

    EXPECT_TRUE(s.panel->activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.buttons[i]->gameObject().activeSelf());
        EXPECT_EQ(s.labels[i]->text(), offers[i]->displayName);
        ASSERT_TRUE(s.icons[i]->sprite());
        EXPECT_EQ(s.icons[i]->sprite()->name(), offers[i]->iconCardAdd);
        // Cards start at scale zero, so none is visible at full size before it grows.
        EXPECT_FLOAT_EQ(s.buttons[i]->transform().localScale().x, 0.0f);
    }
    runtime.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(s.group->alpha(), 1.0f);
    for (int i = 0; i < 3; ++i) {
        const eng::Vec3 scale = s.buttons[i]->transform().localScale();
        // The resting size of a card is 0.7 in x and y while z stays at 1, so a card that ended at
        // scale 1 would be too large.
        EXPECT_NEAR(scale.x, 0.7f, 1e-5f);
        EXPECT_NEAR(scale.y, 0.7f, 1e-5f);
        EXPECT_NEAR(scale.z, 1.0f, 1e-5f);
    }
    EXPECT_TRUE(s.group->interactable());
    EXPECT_TRUE(s.group->blocksRaycasts());
}

// With or without the overlay's input group, a second tap during the effect changes nothing.
class ChoiceTapTest : public ChoiceUITest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoiceTapTest, ChoiceReachesTheMatchOnlyAfterTheEffectAndOnlyOnce) {
    // With a false parameter the overlay has no input group and s.group is null, hence the guards
    // around its checks below.
    ChoiceScreen s = BuildChoice(GetParam());
    StartShipDraft();
    const auto offers = manager->CurrentShipOffers();
    runtime.RunSeconds(0.5);  // the cards are in

    // The middle card is tapped and offers[1] is expected at the end, so falling back to the first
    // card or taking one of the later taps on 2 and 0 would show.
    s.buttons[1]->Press();
    EXPECT_TRUE(manager->IsWaitingShipPick()) << "reported from the tap itself";
    if (s.group) {
        EXPECT_FALSE(s.group->interactable());
        EXPECT_FALSE(s.group->blocksRaycasts());
    }
    // One step puts the next taps in a later frame, with the effect already running. Without a
    // group, blocked input can't be what turns them away.
    runtime.Step();
    s.buttons[2]->Press();
    s.buttons[0]->Press();

    // Only the first card plays the effect: the others just shrink away.
    float largestOther = 0;
    // The predicate returns false on purpose: RunUntil then runs the full 0.25 s and serves as a
    // sampler. Keeping the largest scale seen catches a short swell that a single look at the end
    // would miss.
    runtime.RunUntil(
        [&] {
            for (int i : {0, 2})
                largestOther = std::max(largestOther, s.buttons[i]->transform().localScale().x);
            return false;
        },
        0.25);
    EXPECT_LE(largestOther, 0.7f + 1e-5f);
    EXPECT_TRUE(manager->IsWaitingShipPick()) << "the effect lasts 0.30 s";
    EXPECT_TRUE(s.panel->activeSelf());

    // The waits add up to about 0.35 s, past the 0.30 s of the effect, so the choice must have
    // arrived by now.
    runtime.RunSeconds(0.1);
    EXPECT_FALSE(manager->IsWaitingShipPick());
    EXPECT_EQ(manager->PlayerShipR(), offers[1]);
    // Three taps were made, but exactly one ship may join the army.
    EXPECT_EQ(manager->GetPlayerArmySize(), 1);
    EXPECT_FALSE(s.panel->activeSelf());
    if (s.group) {
        EXPECT_FALSE(s.group->blocksRaycasts());
    }
    EXPECT_FALSE(s.ui->IsSelecting());
}

// Bool() yields false and true, so the test runs once without the input group and once with it.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutInputGroup, ChoiceTapTest, ::testing::Bool());

TEST_F(ChoiceUITest, OneUpgradeOfferShowsOneCardAndClearsTheOthers) {
    ChoiceScreen s = BuildChoice();
    s.ui->manager.Reset();  // shown directly, not for a running draft
    // Filling all three cards first gives the upgrade offer old labels and icons to clear; on a
    // fresh overlay the checks for empty cards would prove little.
    s.ui->ShowShipOffers({ships[0].get(), ships[1].get(), ships[2].get()});
    runtime.RunSeconds(0.5);

    auto sloop = std::make_shared<ArmyShip>(ships[0].get(), 1);
    s.ui->ShowUpgradeOffers({UpgradeOffer(sloop, 0)});
    EXPECT_TRUE(s.buttons[0]->gameObject().activeSelf());
    EXPECT_FALSE(s.buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(s.buttons[2]->gameObject().activeSelf());
    // The card names the tier the upgrade leads to, not the current one: a sloop at tier 1 reads
    // "sloop II" and asks for the t2 picture.
    EXPECT_EQ(s.labels[0]->text(), "sloop II");
    EXPECT_EQ(picturesAsked.back(), "offer_sloop_t2");
    EXPECT_EQ(s.labels[1]->text(), "");
    EXPECT_EQ(s.icons[1]->sprite(), nullptr);

    runtime.RunSeconds(0.5);
    EXPECT_NEAR(s.buttons[0]->transform().localScale().x, 0.7f, 1e-5f);
}

// Cards tell about their ship; an upgrade card names the ship it raises and its tiers, and two
// offers that would make the same upgrade show one card (a tap on it takes the first offer).
TEST_F(ChoiceUITest, CardsShowStatsAndAnUpgradeOfferNeverShowsTheSameCardTwice) {
    ChoiceScreen s = BuildChoice();
    s.ui->manager.Reset();
    for (size_t i = 0; i < 3; ++i) {
        auto& d = s.ui->details[i];
        eng::Transform& card = s.buttons[i]->transform();
        d.life = MakeText(card, "Life");
        d.attack = MakeText(card, "Attack");
        d.weapon = MakeText(card, "Weapon");
        d.weaponName = MakeText(card, "WeaponName");
        d.description = MakeText(card, "Description");
        d.tier = MakeText(card, "Tier");
    }
    ships[1]->Description = "Marines loose arrows.";
    s.ui->ShowShipOffers({ships[0].get(), ships[1].get(), ships[2].get()});
    // Expected numbers are taken from PlayerStats, so the test checks which ship and tier a card
    // uses and doesn't depend on the balance values.
    const game::ShipUnit::Stats brig = game::ShipUnit::PlayerStats(ships[1].get(), 1);
    EXPECT_EQ(s.ui->details[1].life->text(), std::to_string(brig.life));
    EXPECT_EQ(s.ui->details[1].attack->text(), std::to_string(brig.melee));
    EXPECT_EQ(s.ui->details[1].description->text(), "Marines loose arrows.");
    EXPECT_EQ(s.ui->details[1].tier->text(), "") << "ship cards have no tier line";
    runtime.RunSeconds(0.5);

    auto sloopA = std::make_shared<ArmyShip>(ships[0].get(), 1);
    // A separate ship, but of the same kind and tier as sloopA, so both offers would produce the
    // same card.
    auto sloopB = std::make_shared<ArmyShip>(ships[0].get(), 1);
    auto brigT2 = std::make_shared<ArmyShip>(ships[1].get(), 2);
    s.ui->ShowUpgradeOffers(
        {UpgradeOffer(sloopA, 0), UpgradeOffer(sloopB, 1), UpgradeOffer(brigT2, 2)});
    EXPECT_TRUE(s.buttons[0]->gameObject().activeSelf());
    // Cards close up after a duplicate is dropped: offers 0, 1, 2 are sloop, sloop, brig, so card
    // 0 shows offer 0 and card 1 shows offer 2. Card and offer indices therefore differ from here
    // on.
    EXPECT_TRUE(s.buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(s.buttons[2]->gameObject().activeSelf()) << "the second sloop card is left out";
    EXPECT_EQ(s.labels[0]->text(), "sloop II");
    EXPECT_EQ(s.labels[1]->text(), "brig III");
    EXPECT_EQ(s.ui->details[0].tier->text(),
              "Your " + UpgradeOffer(sloopA, 0).DisplayName() + "  T1 > T2");
    EXPECT_EQ(s.ui->details[1].tier->text(),
              "Your " + UpgradeOffer(brigT2, 2).DisplayName() + "  T2 > T3");
    const game::ShipUnit::Stats brig3 = game::ShipUnit::PlayerStats(ships[1].get(), 3);
    EXPECT_EQ(s.ui->details[1].life->text(), std::to_string(brig3.life)) << "the new tier's";
    // Makes the check above meaningful: if tiers 1 and 3 had equal life, a card showing the wrong
    // tier would pass.
    EXPECT_GT(brig3.life, brig.life);
}

TEST_F(ChoiceUITest, AnUpgradeTapReportsAnUpgradeChoice) {
    ChoiceScreen s = BuildChoice();
    // Round 1's drafts: three ships, then the upgrade of one of them.
    for (int draft = 0; draft < 3; ++draft) {
        manager->StartRoutine(manager->DraftUnitsProcess(true));
        ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingShipPick(); }, 5.0));
        s.buttons[0]->Press();
        ASSERT_TRUE(runtime.RunUntil([&] { return !manager->IsWaitingShipPick(); }, 1.0));
        // Leaves the routine time to finish after the pick before the next draft is started on the
        // same manager.
        runtime.RunSeconds(3.0);
    }
    manager->StartRoutine(manager->DraftUpgradesProcess(true));
    ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingUpgradePick(); }, 5.0));
    const auto offers = manager->CurrentUpgradeOffers();
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(s.labels[0]->text(), offers[0].UpgradeName());
    // Saved as a number because the offer points to the ship itself, whose tier is raised in
    // place; after the tap the old value can no longer be read through it.
    const int tierBefore = offers[0].ship->currentTier;

    s.buttons[0]->Press();
    ASSERT_TRUE(runtime.RunUntil([&] { return !manager->IsWaitingUpgradePick(); }, 1.0));
    EXPECT_EQ(manager->PlayerUpgradeR().ship, offers[0].ship);
    EXPECT_EQ(offers[0].ship->currentTier, tierBefore + 1);
}

TEST_F(ChoiceUITest, TheHintShowsOnlyBeforeTheFirstFinishedMatch) {
    struct Case {
        const char* name;
        int plays;  // -1: never stored
        bool shown;
    };
    // A missing key must behave like a stored 0. The -1 only marks that case in the table and is
    // never written to the store.
    for (const Case& c : {Case{"fresh install", -1, true}, Case{"first match", 0, true},
                          Case{"later match", 3, false}}) {
        SCOPED_TRACE(c.name);
        auto& store = eng::PreferencesStore::Get();
        if (c.plays < 0)
            store.DeleteKey("totalPlays");
        else
            store.SetInt("totalPlays", c.plays);
        ChoiceScreen s = BuildChoice();
        s.ui->manager.Reset();
        s.ui->ShowShipOffers({ships[0].get()});
        EXPECT_EQ(s.hint->activeSelf(), c.shown);
        // Removes this case's overlay at once, so the next case doesn't build a second one beside
        // it.
        eng::World::DestroyImmediate(&s.ui->gameObject());
    }
}

}  // namespace
}  // namespace screenstest
