// What hits, deaths and turns show: health bars, flash, sinking, cliff deaths, label and banner.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/game/turns/TurnsFixture.h"

namespace turns_test {
namespace {

using game::Team;

// Checks what the player sees in a battle by running frames on a simulated clock and reading
// sliders, colours, transforms, texts and the captured log. One family of fixtures builds a single
// ship with two health bars and hurts it through its AI component. The other builds a turn
// manager, hangs the cue objects on it and lets each test add ships before starting the turn
// system. Both choose at construction whether frames count as drawn, because the idle rocking, the
// arrow's bob and the highlight's pulse depend on it.
class ShipFeedbackTest : public TurnsFixture {
  protected:
    using TurnsFixture::TurnsFixture;

    game::ShipUnit* ship = nullptr;
    eng::Slider* green = nullptr;
    eng::Slider* red = nullptr;

    // The bars are handed to the AI before the first frame, so that frame already runs with them
    // in place.
    void SetUp() override {
        SetPlays(3);
        ship = MakeShip("Ship", Team::Enemy, -1, {}, true);
        green = eng::GameObject::Create("Green", &ship->transform())->AddComponent<eng::Slider>();
        red = eng::GameObject::Create("Red", &ship->transform())->AddComponent<eng::Slider>();
        AI(ship)->healthGreen = green;
        AI(ship)->healthRed = red;
        rt.Step();
    }

    // The ship needs a Visual/Flash child, because the result of Find is used directly. A child
    // without a sprite renderer gives null, which the calling test asserts on.
    eng::SpriteRenderer* FlashSprite() {
        return ship->transform()
            .Find("Visual/Flash")
            ->gameObject()
            .GetComponent<eng::SpriteRenderer>();
    }
};

TEST_F(ShipFeedbackTest, TheBackBarCatchesUpAtItsSpeedButNeverFasterThanAFrameOrTwo) {
    EXPECT_FLOAT_EQ(green->value(), 1.0f);
    EXPECT_FLOAT_EQ(red->value(), 1.0f);
    AI(ship)->TakeDamage(40, {}, 0);
    // The front bar jumps within the call itself, with no frame in between. Full health is 100, so
    // 40 damage leaves 60 / 100 = 0.6.
    EXPECT_FLOAT_EQ(green->value(), 0.6f);
    // Halfway through the half-second slide the back bar should be near 0.8, strictly between its
    // two ends.
    rt.RunSeconds(0.25);
    EXPECT_GT(red->value(), 0.6f);
    EXPECT_LT(red->value(), 1.0f);
    rt.RunSeconds(0.27);  // 0.4 of the bar at 0.8 per second: half a second
    EXPECT_FLOAT_EQ(red->value(), 0.6f);

    // At 0.8 per second a drop of 0.01 would last only 0.0125 s, less than a usual frame. The 0.05
    // s minimum keeps the bar above 0.59 after one step and lets it arrive within the next 0.06 s.
    AI(ship)->TakeDamage(1, {}, 0);  // a tiny hit still takes 0.05 s
    rt.Step();
    EXPECT_GT(red->value(), 0.59f);
    rt.RunSeconds(0.06);
    EXPECT_FLOAT_EQ(red->value(), 0.59f);
}

TEST_F(ShipFeedbackTest, AHitFlashesWhiteAndFades) {
    eng::SpriteRenderer* flash = FlashSprite();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->color().a, 0.0f);
    AI(ship)->TakeDamage(5, {1, 0}, 0);
    // Full white is set by the hit itself, before a frame runs. The fade must then end at exactly
    // zero within 0.15 s.
    EXPECT_EQ(flash->color().a, 1.0f);
    rt.RunSeconds(0.15);
    EXPECT_EQ(flash->color().a, 0.0f);
}

// Follows one lethal hit along its timeline: about 2 s of sinking to a depth of 4, a 1 s hold,
// then a 1 s fade. The checks fall at 1.0, 2.1 and 4.2 s, so each lands just inside or just past a
// stage.
TEST_F(ShipFeedbackTest, DeathSinksFadesAndDeactivatesOnce) {
    eng::Transform* visual = AI(ship)->Visual();
    // 150 damage against 100 health shows that overkill stops at 0 rather than going negative.
    AI(ship)->TakeDamage(150, {0, 1}, 5);
    EXPECT_EQ(AI(ship)->CurrentHealth(), 0);
    EXPECT_FALSE(AI(ship)->IsAlive());
    // The unit component is gone as soon as the damage call returns, while the object itself stays
    // active until the fade has ended.
    EXPECT_EQ(ship->gameObject().GetComponent<game::ShipUnit>(), nullptr);  // it left the battle
    EXPECT_FLOAT_EQ(green->value(), 0.0f);
    rt.RunSeconds(1.0);
    EXPECT_GT(visual->localPosition().z, 1.0f);
    rt.RunSeconds(1.1);  // sunk: foam and smoke stop
    EXPECT_NEAR(visual->localPosition().z, 4.0f, 1e-4);
    EXPECT_TRUE(log.Contains("[ShipAI] Sistemas de espuma pausados en Ship"));
    EXPECT_TRUE(ship->gameObject().activeSelf());
    rt.RunSeconds(2.1);  // 1 s hold, 1 s fade
    EXPECT_TRUE(log.Contains("[ShipAI] Iniciando fade out de 3 sprites en Ship"));
    EXPECT_TRUE(log.Contains("[ShipAI] Ship completamente destruido y desactivado"));
    EXPECT_FALSE(ship->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(red->value(), 0.0f);
}

// Takes the other way to die: health and the unit component go as in a normal death, but the
// visual stays at depth 0 and the object stays active.
TEST_F(ShipFeedbackTest, ACliffDeathSkipsSinkingAndFading) {
    eng::Transform* visual = AI(ship)->Visual();
    AI(ship)->TakeDamageCliff();
    EXPECT_EQ(AI(ship)->CurrentHealth(), 0);
    EXPECT_TRUE(log.Contains("[ShipAI] Ship ha sido destruido por precipicio!"));
    EXPECT_TRUE(log.Contains("[ShipAI] Ship desactivó todos los shooters"));
    // Three seconds is longer than the 2 s sinking of a normal death, so any sinking would show in
    // the depth by now.
    rt.RunSeconds(3);
    EXPECT_EQ(visual->localPosition().z, 0.0f);
    EXPECT_TRUE(ship->gameObject().activeSelf());  // the cliff plays the fall
    EXPECT_EQ(ship->gameObject().GetComponent<game::ShipUnit>(), nullptr);
}

// The rocking is played only where it is drawn.
class ShownShipFeedbackTest : public ShipFeedbackTest {
  protected:
    // Passes true for drawn through the constructor inherited from TurnsFixture; SetUp and the
    // bars are reused unchanged.
    ShownShipFeedbackTest() : ShipFeedbackTest(true) {}
};

TEST_F(ShownShipFeedbackTest, IdleRockingCentresOnTheCurrentHeadingAndBobsFromRest) {
    eng::Transform* visual = AI(ship)->Visual();
    // A heading of 40 keeps a swing of 3 degrees either way far from the 0/360 seam, so plain
    // minimum and maximum work on the angles.
    visual->setLocalEulerAngles({0, 0, 40});
    for (int i = 0; i < 3; ++i) {  // stopped mid-bob a few times: the bob must not creep up
        AI(ship)->StartIdleAnimation();
        // The stops come after 0.5, 0.6 and 0.7 s, so the bob is cut at different heights. If a
        // restart took the current height as its base, the lowest point measured below would rise
        // above 0.
        rt.RunSeconds(0.5 + 0.1 * i);
        AI(ship)->StopIdleAnimation();
    }
    // Read after the last stop, because the next rocking has to centre on the heading the visual
    // has now, not on the 40 set earlier.
    const float heading = visual->localEulerAngles().z;
    AI(ship)->StartIdleAnimation();
    float minZ = 1e9f, maxZ = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 200; ++i) {
        rt.Step();
        const float z = visual->localEulerAngles().z;
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
        minY = std::min(minY, visual->localPosition().y);
        maxY = std::max(maxY, visual->localPosition().y);
    }
    EXPECT_NEAR(minZ, heading - 3.0f, 0.2f);
    EXPECT_NEAR(maxZ, heading + 3.0f, 0.2f);
    EXPECT_NEAR(minY, 0.0f, 0.002f);
    EXPECT_NEAR(maxY, 0.04f, 0.002f);
}

// Drawn: the arrow's bob and the highlight's pulse only run where frames are drawn.
class TurnCueTest : public TurnsFixture {
  protected:
    // The default argument keeps the fixture default-constructible, as TEST_F requires, while a
    // derived fixture can still ask for undrawn frames.
    explicit TurnCueTest(bool drawn = true) : TurnsFixture(drawn) {}

    // Over most of a bob, whether the arrow moved and the highlight changed size.
    std::pair<bool, bool> ArrowAndHighlightMove() {
        MakeShip("A1", Team::Ally, 0, {-2, -2}, true);
        MakeShip("E1", Team::Enemy, 1000, {0, 3}, true);
        turns->StartTurnSystem();
        rt.Step();
        // The baseline is read after one step, so placing the cues at the start of the turn does
        // not count as movement.
        const eng::Vec3 size = highlight->transform().localScale();
        const float y = arrow->transform().position().y;
        bool arrowMoved = false, pulsed = false;
        // One differing frame is enough to set a flag. A false result therefore means the value
        // was exactly equal to the baseline in all 40 frames.
        for (int frame = 0; frame < 40; ++frame) {
            rt.Step();
            arrowMoved |= arrow->transform().position().y != y;
            pulsed |= !(highlight->transform().localScale() == size);
        }
        return {arrowMoved, pulsed};
    }
    eng::Text* label = nullptr;
    eng::UIImage* banner = nullptr;
    eng::Text* bannerText = nullptr;
    // Shows the share of turn time left, so it falls from 1 towards 0.
    eng::UIImage* fill = nullptr;
    eng::GameObject* highlight = nullptr;
    eng::GameObject* arrow = nullptr;

    // The manager has to exist before the cues can be assigned to it. Starting the turns is left
    // to the tests, which first add their ships or change the mode.
    void SetUp() override {
        SetPlays(3);
        MakeTurnManager();
        label = eng::GameObject::Create("Label")->AddComponent<eng::Text>();
        banner = eng::GameObject::Create("Banner")->AddComponent<eng::UIImage>();
        bannerText =
            eng::GameObject::Create("BannerText", &banner->transform())->AddComponent<eng::Text>();
        fill = eng::GameObject::Create("Fill")->AddComponent<eng::UIImage>();
        highlight = eng::GameObject::Create("Highlight");
        arrow = eng::GameObject::Create("Arrow");
        turns->turnIndicatorText = label;
        turns->turnBanner = banner;
        turns->turnBannerText = bannerText;
        turns->turnTimeFillImage = fill;
        turns->activeShipHighlight = highlight;
        turns->turnIndicatorArrow = arrow;
        turns->turnTimeLimit = 10;
    }
};

// Walks three turns: the first ally, the enemy, then the second ally. Sides alternate, and each
// side moves on to its next ship when its turn comes round again.
TEST_F(TurnCueTest, TurnStartShowsLabelBannerHighlightArrowAndClock) {
    MakeShip("A1", Team::Ally, 0, {-2, -2}, true);
    game::ShipUnit* a2 = MakeShip("A2", Team::Ally, 1, {2, -2}, true);
    MakeShip("E1", Team::Enemy, 1000, {0, 3}, true);
    turns->StartTurnSystem();
    EXPECT_EQ(label->text(), "Turno de Aliado 1");
    EXPECT_EQ(label->color(), turns->allyTurnColor);
    EXPECT_EQ(bannerText->text(), "Player turn");
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_EQ(highlight->transform().parent(), &turns->CurrentActiveShip()->transform());
    EXPECT_TRUE(arrow->activeSelf());
    rt.RunSeconds(1.0);
    // One second of the 10 s limit is used, which leaves 9 / 10 of the fill.
    EXPECT_NEAR(fill->fillAmount(), 0.9f, 0.01f);
    const eng::Vec3 shipAt = turns->CurrentActiveShip()->transform().position();
    EXPECT_NEAR(arrow->transform().position().x, shipAt.x, 1e-4);
    // The arrow bobs between 2.0 and 2.5 above the ship, so the height is checked as a range
    // instead of at one phase.
    EXPECT_GE(arrow->transform().position().y, shipAt.y + 2.0f - 1e-4);
    EXPECT_LE(arrow->transform().position().y, shipAt.y + 2.5f + 1e-4);
    // The banner needs 2.0 s in total, and 1.0 + 1.2 = 2.2 s have now passed.
    rt.RunSeconds(1.2);  // 0.3 s in, 1.5 s hold, 0.2 s out
    EXPECT_FALSE(banner->gameObject().activeSelf());

    turns->ApplyActionToActiveShip({0, 0.2f});
    rt.Step();
    EXPECT_FALSE(arrow->activeSelf());  // hidden while the launch is in flight
    // The first argument is a turn number counted from the start, not a number of further turns: 2
    // reaches the enemy and the later 3 reaches the second ally.
    ASSERT_TRUE(RunTurns(2, 20));
    EXPECT_EQ(label->text(), "Turno de Enemigo 1");
    EXPECT_EQ(bannerText->text(), "Enemy turn");
    EXPECT_EQ(label->color(), turns->enemyTurnColor);
    ASSERT_TRUE(RunTurns(3, 20));
    EXPECT_EQ(turns->CurrentActiveShip(), a2);
    EXPECT_EQ(label->text(), "Turno de Aliado 2");
}

// The highlight is a child of the active ship, so it has to survive that ship being destroyed
// between rounds and then attach to the ship that opens the next one.
TEST_F(TurnCueTest, TheHighlightOutlivesTheShipsOfTheRoundBefore) {
    std::vector<game::ShipUnit*> roundOne{MakeShip("A1", Team::Ally, 0, {-2, -2}, true),
                                          MakeShip("E1", Team::Enemy, 1000, {0, 3}, true)};
    turns->StartTurnSystem();
    rt.Step();
    ASSERT_TRUE(highlight->activeSelf());
    // The round ends, then its fleets leave the water.
    turns->StopTurnSystem();
    for (game::ShipUnit* ship : roundOne) eng::World::Destroy(&ship->gameObject());
    rt.Step(2);
    // The test must stop here if the object is gone, because the raw highlight pointer is used
    // again below.
    ASSERT_TRUE(turns->activeShipHighlight.Alive());

    MakeShip("A2", Team::Ally, 0, {2, -1}, true);
    MakeShip("E2", Team::Enemy, 1000, {-1, 3}, true);
    turns->StartTurnSystem();  // the other side opens round two
    rt.Step();
    game::ShipUnit* next = turns->CurrentActiveShip();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), "E2");
    EXPECT_TRUE(highlight->activeInHierarchy());
    EXPECT_EQ(highlight->transform().parent(), &next->transform());
    EXPECT_NEAR(highlight->transform().position().x, -1.0f, 1e-4);
    EXPECT_NEAR(highlight->transform().position().y, 3.0f, 1e-4);
}

// The usual place, 2.0 to 2.5 above a ship at y 3, would be 5.0 to 5.5 and outside the view. The
// arrow's upper edge must instead stay below the ship's centre.
TEST_F(TurnCueTest, NearTheTopEdgeTheArrowHangsBelowItsShipPointingUp) {
    MakeShip("A1", Team::Ally, 0, {1, 3}, true);  // the view ends at 5, the top bar at 3.8
    MakeShip("E1", Team::Enemy, 1000, {-3, -3}, true);
    turns->StartTurnSystem();
    rt.Step();
    ASSERT_TRUE(arrow->activeSelf());
    const float top = arrow->transform().position().y + turns->arrowHalfSize.y;
    EXPECT_LT(top, 3.0f);
    EXPECT_NEAR(arrow->transform().position().x, 1.0f, 1e-4);
    // Half a turn may be reported as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::abs(arrow->transform().eulerAngles().z), 180.0f, 1e-2);
}

// Above the ally the arrow would bob between y 1.0 and 1.5, right across the enemy at 1.2 in the
// same column. It has to go below the ally and stay there in each frame of the bob.
TEST_F(TurnCueTest, TheArrowNeverSitsOnAnotherShip) {
    game::ShipUnit* ally = MakeShip("A1", Team::Ally, 0, {-2, -1}, true);
    game::ShipUnit* enemy = MakeShip("E1", Team::Enemy, 1000, {-2, 1.2f}, true);
    turns->StartTurnSystem();
    for (int frame = 0; frame < 60; ++frame) {  // the whole bob
        rt.Step();
        ASSERT_TRUE(arrow->activeSelf());
        const eng::Vec3 at = arrow->transform().position();
        EXPECT_GT(std::abs(at.y - enemy->transform().position().y), 1.0f);
        EXPECT_LT(at.y, ally->transform().position().y);
    }
}

TEST_F(TurnCueTest, TheArrowBobsAndTheHighlightPulses) {
    EXPECT_EQ(ArrowAndHighlightMove(), std::make_pair(true, true));
}

class HeadlessTurnCueTest : public TurnCueTest {
  protected:
    HeadlessTurnCueTest() : TurnCueTest(false) {}
};

TEST_F(HeadlessTurnCueTest, NothingDrawnTheArrowAndTheHighlightHoldStill) {
    EXPECT_EQ(ArrowAndHighlightMove(), std::make_pair(false, false));
    // Equal sizes alone could hide a tween that changes nothing, so this also requires that none
    // is running on the highlight.
    EXPECT_FALSE(eng::Tweens::IsTweening(&highlight->transform()));
}

TEST_F(TurnCueTest, TwoPlayerModeAsksForTouchesOnBothSides) {
    // The mode is set before the turns start, so the first banner already uses the two-player
    // wording.
    turns->SetTwoPlayerMode(true);
    MakeShip("A1", Team::Ally, 0, {-2, -2}, true);
    MakeShip("E1", Team::Enemy, 1000, {0, 3}, true);
    turns->StartTurnSystem();
    EXPECT_EQ(bannerText->text(), "Player 1 turn");
    turns->ApplyActionToActiveShip({0, 0.2f});
    ASSERT_TRUE(RunTurns(2, 20));
    EXPECT_EQ(bannerText->text(), "Player 2 turn");
    EXPECT_TRUE(turns->IsWaitingForInput());  // no acted-out drag: a person plays the enemy
    // Three seconds give a computer move time to show up in the log, yet stay well inside the 10 s
    // turn limit.
    rt.RunSeconds(3);
    EXPECT_FALSE(log.ContainsSubstring("IA calculando movimiento"));
}

}  // namespace
}  // namespace turns_test
