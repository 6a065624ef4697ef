// The deck page scrolls under a finger and the mouse wheel, without taking the drag for a tap.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/game/deck/DeckScreenTestSupport.h"

namespace {

class DeckScrollTest : public decktest::DeckScreenTest {
  protected:
    void SetUp() override {
        DeckScreenTest::SetUp();
        // Twenty cards: a collection taller than the screen.
        auto cards = TenCards();
        for (int i = 10; i < 20; ++i)
            cards.push_back(
                econtest::MakeCard("c" + std::to_string(i), game::Rarity::Rare, false, i / 2));
        Build(cards);
        for (int i = 3; i < 12; ++i) Own("c" + std::to_string(i), 1);
        view->Refresh();
        script = std::make_shared<eng::ScriptedInput>();
        eng::Input::AddSource(script);
        runtime.Step();
    }
    void TearDown() override {
        eng::Input::RemoveSource(script.get());
        DeckScreenTest::TearDown();
    }
    float ContentY() { return view->ScrollRect->anchoredPosition().y; }
    // The screen point (top-left origin) of a card's middle.
    eng::Vec2 ScreenOf(const eng::Component& element) {
        eng::UISystem::Prepare();
        return eng::Screen::FromCanvasSpace(
            element.GetComponent<eng::RectTransform>()->worldRect().center());
    }

    std::shared_ptr<eng::ScriptedInput> script;
};

TEST_F(DeckScrollTest, AFlickOverACardScrollsGlidesAndOpensNothing) {
    const eng::Vec2 from = ScreenOf(*GridSlot("c4"));
    script->Drag(from, from - eng::Vec2{0, 500}, 10);  // finger up: the list moves up
    runtime.Step(12);
    const float released = ContentY();
    EXPECT_GT(released, 300);
    EXPECT_FALSE(popup->IsShown());
    runtime.RunSeconds(1.5);
    const float settled = ContentY();
    EXPECT_GT(settled, released + 20);  // it glided on after the finger left
    runtime.RunSeconds(0.5);
    EXPECT_NEAR(ContentY(), settled, 1);  // and came to rest
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(DeckScrollTest, PullingPastTheTopStretchesLessAndSpringsBack) {
    const eng::Vec2 from = ScreenOf(*FleetCard(1));
    script->Press(from).MoveTo(from + eng::Vec2{0, 400}, 10);
    runtime.Step(12);
    const float pulled = ContentY();
    EXPECT_LT(pulled, -40);
    EXPECT_GT(pulled, -400);  // the band gives less than the finger moved
    script->Release();
    runtime.RunSeconds(1.0);
    EXPECT_NEAR(ContentY(), 0, 1);
}

TEST_F(DeckScrollTest, MouseWheelScrollsBothWays) {
    script->MouseMoveTo(ScreenOf(*GridSlot("c4"))).Scroll({0, -3});
    runtime.Step(3);
    const float down = ContentY();
    EXPECT_GT(down, 100);
    script->Scroll({0, 1});
    runtime.Step(2);
    EXPECT_LT(ContentY(), down);
}

TEST_F(DeckScrollTest, SelectingAfterScrollingBringsTheFleetBackIntoView) {
    script->MouseMoveTo(ScreenOf(*GridSlot("c4"))).Scroll({0, -5});
    runtime.Step(3);
    ASSERT_GT(ContentY(), 100);
    deck->Deselect("c2");
    runtime.RunSeconds(0.7);
    EXPECT_NEAR(ContentY(), 0, 1);
}

}  // namespace
