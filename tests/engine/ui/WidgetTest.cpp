/*
 * Drives the UI widgets in two ways, by calling their setters and by simulated presses, moves and
 * releases at screen positions, then reads back values, rectangles, tints and drawn vertices. Many
 * expected numbers follow from one layout: an element centred on x 540 and 400 wide runs from 340
 * to 740. The scroll tests move time on themselves by calling Step with a sixtieth of a second, so
 * glides and page snaps come out the same in each run. The order of calls matters in many tests,
 * because a later check builds on the state an earlier one left.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class WidgetTest : public uitest::UiFixture {};

// --- slider -------------------------------------------------------------------------------

struct SliderCase {
    // The set value is passed to the slider after this range and the whole flag are in place;
    // expected is what must be read back.
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderClamp : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderClamp, ValuesStayInTheRange) {
    const SliderCase& c = GetParam();
    auto* slider = Element("Slider", {540, 960}, {400, 40})->gameObject().AddComponent<Slider>();
    // The range has to come before the value. A new slider runs from 0 to 1, so 3.4 set first
    // would be cut to 1 and the case for 0 to 10 would fail.
    slider->setRange(c.min, c.max);
    slider->setWholeNumbers(c.whole);
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

// Whole numbers round to the nearest, not down: 3.4 gives 3 but 3.6 gives 4. NaN is its own case
// because it compares false with both bounds, so a plain min and max test would let it through; it
// must land on the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClamp,
    ::testing::Values(SliderCase{0, 1, false, 0.25f, 0.25f}, SliderCase{0, 1, false, 1.5f, 1},
                      SliderCase{0, 1, false, -3, 0}, SliderCase{0, 10, true, 3.4f, 3},
                      SliderCase{0, 10, true, 3.6f, 4}, SliderCase{0, 10, true, 42, 10},
                      SliderCase{0, 1, false, NAN, 0}));

TEST_F(WidgetTest, SliderNotifiesOnlyRealChangesAndNotWhenAskedNotTo) {
    auto* slider = Element("Slider", {540, 960}, {400, 40})->gameObject().AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    slider->SetValueWithoutNotify(0.8f);
    slider->setValue(2);  // clamps to 1
    // Four calls leave two entries: the repeated 0.5 changes nothing, 0.8 is stored in silence,
    // and 2 is reported as the clamped 1, not as the number passed in.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->setRange(0, 0.5f);  // shrinking the range pulls the value in, and says so
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
    // With min equal to max the usual (value - min) / (max - min) is 0 / 0, which would send NaN
    // into the layout of the fill.
    slider->setRange(3, 3);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0) << "an empty range reads as 0, not NaN";
}

TEST_F(WidgetTest, SliderFillFollowsTheValueAndDraggingSetsIt) {
    RectTransform* root = Element("Bar", {540, 960}, {400, 40});
    root->gameObject().AddComponent<UIImage>();  // the track catches the finger
    auto* slider = root->gameObject().AddComponent<Slider>();
    RectTransform* area = RectTransform::Create("FillArea", root);
    // The fill area takes the full 400 units of the bar, so a share of the area is the same share
    // of the track the finger moves on.
    area->StretchToParent();
    RectTransform* fill = RectTransform::Create("Fill", area);
    fill->gameObject().AddComponent<UIImage>();
    // A zero size delta adds no fixed width of its own, so the fill is purely the slider's share:
    // 0.25 * 400 = 100 units, starting at 340.
    fill->setSizeDelta({0, 0});
    slider->setFillRect(fill);
    slider->setValue(0.25f);
    EXPECT_NEAR(fill->worldRect().width, 100, 1e-3f);
    EXPECT_NEAR(fill->worldRect().x, 340, 1e-3f);

    // The value comes from where the finger lands, with no need to move first: (640 - 340) / 400 =
    // 0.75.
    Press({340 + 300, 960});  // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    MoveTo({340 + 380, 960});
    // The drag goes on although the finger has left the 340 to 740 track; the raw share (2000 -
    // 340) / 400 = 4.15 is clamped to 1.
    MoveTo({2000, 960});  // beyond the end
    Release({2000, 960});
    EXPECT_FLOAT_EQ(slider->value(), 1);

    slider->setInteractable(false);
    // An enabled slider would jump to 40 / 400 = 0.1 here, so the unchanged 1 shows that the press
    // was ignored.
    Press({340 + 40, 960});
    Release({340 + 40, 960});
    EXPECT_FLOAT_EQ(slider->value(), 1) << "a disabled slider ignores the finger";

    // The slider is still disabled, which stops the finger but not code: setValue works. Half of
    // 400 is 200 units, measured back from the right edge, so the fill starts at 740 - 200 = 540.
    slider->setDirection(Slider::Direction::RightToLeft);
    slider->setValue(0.5f);
    EXPECT_NEAR(fill->worldRect().x, 540, 1e-3f) << "fills from the right";
}

// --- fill amount --------------------------------------------------------------------------

TEST_F(WidgetTest, FillAmountIsClamped) {
    UIImage* image = Panel("Clock", {540, 960}, {100, 100});
    // Pairs of the amount set and the amount read back. NaN has to read as 0, like a negative
    // amount.
    const float cases[][2] = {{-1, 0}, {0.3f, 0.3f}, {7, 1}, {NAN, 0}};
    for (auto& c : cases) {
        image->setFillAmount(c[0]);
        EXPECT_FLOAT_EQ(image->fillAmount(), c[1]) << "set " << c[0];
    }
}

// Splits the polygon into triangles that share fan[0] and adds up their areas. The absolute value
// makes clockwise and anticlockwise fans count alike, but also means that overlapping triangles
// would be counted twice. The unit square from its corner gives 0.5 + 0.5 = 1. Writing the bound
// as i + 1 < size keeps the unsigned arithmetic from wrapping on an empty fan, which gives 0 like
// one of two points.
float Area(const std::vector<Vec2>& fan) {
    float a = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
    }
    return a;
}

// A plain TEST, since the polygon is computed from its four arguments alone, in a picture that
// runs from 0 to 1 both ways. Its whole area is therefore 1, and an area can be compared directly
// with an amount.
TEST(RadialFill, CoversTheFractionOfThePicture) {
    using FM = UIImage::FillMethod;
    struct Case {
        FM method;
        int origin;
        bool clockwise;
        float amount;
        float area;
    };
    // Amounts where the covered area equals the amount by symmetry.
    const Case cases[] = {
        {FM::Radial360, 0, true, 0.25f, 0.25f}, {FM::Radial360, 2, false, 0.5f, 0.5f},
        {FM::Radial360, 1, true, 1, 1},         {FM::Radial360, 3, true, 0.75f, 0.75f},
        {FM::Radial180, 0, true, 0.5f, 0.5f},   {FM::Radial180, 3, false, 1, 1},
        {FM::Radial90, 0, true, 0.5f, 0.5f},    {FM::Radial90, 2, false, 1, 1},
        {FM::Radial360, 0, true, 0, 0}};
    // Half of a 90 degree sweep is 45 degrees, which cuts the square along its diagonal and covers
    // 0.5. An amount of 0 must give an area of 0, whatever points the fan still holds.
    for (const Case& c : cases) {
        auto fan = RadialFillPolygon(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(Area(fan), c.area, 1e-3f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // A clock from the top, clockwise, a quarter full, covers the top-right quarter.
    auto quarter = RadialFillPolygon(FM::Radial360, 2, true, 0.25f);
    // The area alone can't tell which quarter was drawn. Here y grows upwards and the centre is
    // (0.5, 0.5), so top-right means that both coordinates are at least 0.5, less a little for
    // rounding.
    for (Vec2 p : quarter) {
        EXPECT_GE(p.x, 0.5f - 1e-4f);
        EXPECT_GE(p.y, 0.5f - 1e-4f);
    }
}

TEST_F(WidgetTest, HorizontalFillDrawsThePartFromItsOrigin) {
    UIImage* bar = Panel("Bar", {540, 960}, {400, 50});
    bar->setType(UIImage::Type::Filled);
    bar->setFillMethod(UIImage::FillMethod::Horizontal);
    bar->setFillAmount(0.25f);
    DrawList list;
    UISystem::DrawOverlay(list);
    // One quad is expected: a horizontal fill shortens the rectangle and adds no points.
    ASSERT_EQ(list.vertices().size(), 4u);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : list.vertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // A quarter of 400 is 100 units, so the part drawn runs from 340 to 440.
    EXPECT_NEAR(minX, 340, 1e-3f);
    EXPECT_NEAR(maxX, 440, 1e-3f);
    bar->setFillOrigin(1);
    // Emptied so that vertex 0 belongs to the second draw and not to the first, whose left edge
    // was 340. Origin 1 starts from the right: 740 - 100 = 640.
    list.Clear();
    UISystem::DrawOverlay(list);
    EXPECT_NEAR(list.vertices()[0].x, 640, 1e-3f) << "from the right end";
}

// A bar picture with rounded ends (borders of 10 px at the sides, 5 at top and bottom) keeps its
// ends unstretched when filled: the part shown is cut from the sliced picture, so a low value
// shows the start of the rounded end, not the whole picture squeezed to a point.
TEST_F(WidgetTest, AFilledPictureWithBordersIsCutFromItsSlicedLayout) {
    // In a picture 40 pixels wide the 10 pixel borders end at u 0.25 and 0.75. On the 400 unit bar
    // the ends keep their 10 units, so the sliced columns stand at x 340, 350, 730 and 740, with
    // 380 units of stretched middle.
    Image image(40, 20);
    auto rounded = Sprite::Create(image, 100, {0.5f, 0.5f}, SpriteBorder{10, 5, 10, 5});
    UIImage* bar = Panel("Bar", {540, 960}, {400, 50});  // x from 340 to 740
    bar->setSprite(rounded);
    // Draws the bar afresh and returns its distinct vertex columns as pairs of x and u, from left
    // to right. The rows are dropped, because a horizontal fill is judged by its columns alone.
    auto draw = [&] {
        DrawList list;
        UISystem::DrawOverlay(list);
        std::vector<std::pair<float, float>> xu;
        for (auto& v : list.vertices()) xu.emplace_back(v.x, v.u);
        // Sorting has to come first, since std::unique drops only neighbours that match.
        std::sort(xu.begin(), xu.end());
        // Neighbouring cells share their edge column.
        auto same = [](const auto& a, const auto& b) {
            // Cells may compute a shared edge by different sums, so the columns are matched within
            // a tolerance and not exactly.
            return std::fabs(a.first - b.first) < 1e-3f && std::fabs(a.second - b.second) < 1e-5f;
        };
        xu.erase(std::unique(xu.begin(), xu.end(), same), xu.end());
        return xu;
    };
    bar->setType(UIImage::Type::Sliced);
    const auto sliced = draw();
    bar->setType(UIImage::Type::Filled);
    bar->setFillMethod(UIImage::FillMethod::Horizontal);
    bar->setFillAmount(1);
    // The floats are compared exactly: a full fill must reproduce the sliced columns to the bit,
    // not merely look the same.
    EXPECT_EQ(draw(), sliced) << "full, it is the sliced picture";

    struct Case {
        float amount;
        std::vector<std::pair<float, float>> xu;  // the columns drawn: screen x, texture u
    };
    const Case cases[] = {
        // Inside the left end: its first 4 of 10 texture columns, at their own size.
        {0.01f, {{340, 0}, {344, 0.1f}}},
        // Past it: the whole end, then the middle cut at the value.
        {0.25f, {{340, 0}, {350, 0.25f}, {440, 0.25f + 0.5f * 90 / 380}}},
    };
    // At 0.01 the bar shows 4 units: x 344 and u 4 / 40 = 0.1. At 0.25 it shows 100, which is the
    // 10 unit end plus 90 of the middle's 380, so u is 0.25 + 0.5 * 90 / 380, about 0.368.
    for (const Case& c : cases) {
        bar->setFillAmount(c.amount);
        const auto drawn = draw();
        // Stops the test on a wrong column count, as the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(drawn.size(), c.xu.size()) << c.amount;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].first, c.xu[i].first, 1e-3f) << c.amount;
            EXPECT_NEAR(drawn[i].second, c.xu[i].second, 1e-4f) << c.amount;
        }
    }
}

// --- toggles and buttons ------------------------------------------------------------------

TEST_F(WidgetTest, TogglesFlipOnTapAndActAsRadioButtonsInAGroup) {
    // The group is 600 wide and centred on 540, so its left edge is at 240. Children are placed
    // from that edge, which puts the toggles' centres at 340, 540 and 740 on screen.
    auto* groupObject = Element("Tabs", {540, 960}, {600, 100});
    auto* group = groupObject->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        UIImage* image =
            Panel("T" + std::to_string(i), {100.0f + i * 200, 50}, {180, 100}, groupObject);
        auto* t = image->gameObject().AddComponent<Toggle>();
        // The check mark is a child of the toggle's picture and lies over its middle, right where
        // the taps land; they must still reach the toggle.
        UIImage* check = Panel("Check", {90, 50}, {40, 40}, &image->rectTransform());
        t->setGraphic(check);
        t->setGroup(group);
        // The index is captured by value, because the loop variable is gone by the time a toggle
        // calls back.
        t->onValueChanged.Add(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Tap({240 + 100, 960});  // the first one
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic()->enabled());
    Tap({240 + 300, 960});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    Tap({240 + 300, 960});
    EXPECT_TRUE(toggles[1]->isOn()) << "the group keeps one on";
    // The old choice reports off before the new one reports on, so a listener never hears of two
    // being on. The third tap, on the toggle that was already on, adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));

    // Silence covers the whole group: toggle 1 is switched off as a result, yet it reports nothing
    // either, and the count stays at 3.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetTest, ButtonsTintWhenPressedAndDisabled) {
    UIImage* image = Panel("Play", {540, 400}, {300, 120});
    auto* button = image->gameObject().AddComponent<Button>();
    // Kept from before the press, so the release can be checked to restore the exact scale and not
    // just to enlarge the button again.
    Vec3 scale = button->transform().localScale();
    Press({540, 400});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->colors().pressed);
    EXPECT_LT(button->transform().localScale().x, scale.x);
    Release({540, 400});
    EXPECT_EQ(image->tint(), button->colors().normal);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, scale.x);
    button->setInteractable(false);
    // The new tint is there at once, with no frame stepped in between.
    EXPECT_EQ(image->tint(), button->colors().disabled);
    EXPECT_EQ(image->color(), Color::White()) << "the tint never changes the colour itself";

    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Press called from code obeys the interactable flag just as a finger does, so the disabled
    // button counts no click.
    button->Press();
    EXPECT_EQ(clicks, 0);
    button->setInteractable(true);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

// --- scroll views -------------------------------------------------------------------------

class ScrollTest : public WidgetTest {
  protected:
    // Builds a 400 unit window onto content 1200 tall, which leaves 800 units to scroll. View,
    // content and scroll are shared by the tests below.
    ScrollTest() {
        view = Element("View", {540, 960}, {400, 400});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = RectTransform::Create("Content", view);
        // Anchors and pivot both sit on the top edge, so an anchored y of 0 shows the top and y
        // grows to 800 at the bottom. The anchors also stretch sideways, which is why the width in
        // the size delta is 0.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1200});
        content->gameObject().AddComponent<UIImage>();
        scroll->setContent(content);
        scroll->setHorizontal(false);
    }
    // Runs the scroll view by itself at 60 steps a second: 0.2 seconds are 12 steps. A pager has
    // to be stepped separately.
    void Glide(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scroll->Step(1.0f / 60);
    }
    RectTransform* view;
    RectTransform* content;
    ScrollRect* scroll;
};

TEST_F(ScrollTest, NormalisedPositionRunsFromTopToBottom) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    // Position 1 is the top and 0 the bottom, so y = (1 - position) * 800: 0 gives 800, and 0.25
    // gives 600.
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndItGlidesToAStop) {
    Press({540, 960});
    for (int i = 1; i <= 10; ++i) {
        MoveTo({540, 960.0f + i * 20});
        // A step after each move gives the scroll view time to measure speed against: 20 units in
        // a sixtieth of a second is 1200 units a second.
        scroll->Step(1.0f / 60);
    }
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    EXPECT_EQ(content->anchoredPosition().x, 0) << "the locked axis stays put";
    Release({540, 1160});
    EXPECT_GT(scroll->velocity().y, 100);
    Glide(0.2f);
    float coasting = content->anchoredPosition().y;
    EXPECT_GT(coasting, 200);
    Glide(5);
    // Compared with exactly 0: the speed has to end, not just fade towards nothing, or the content
    // would creep on.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition().y, 800 + 1e-3f) << "and never past the end";
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndClampedNeverLeaves) {
    // The finger travels 200 units down. Without damping the content would follow to -200, so it
    // must stop somewhere between that and 0.
    Drag({540, 960}, {540, 760});  // pulling down past the top
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -200) << "overscroll is damped";
    Glide(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    // The same drag with clamping leaves no overscroll at all, so no glide is needed before the
    // check.
    Drag({540, 960}, {540, 760});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollTest, APagerSnapsToTheNearestPageOrTheNextAfterAFlick) {
    // The fixture's view also lies under x 700, as it spans 340 to 740, so the presses below rely
    // on this later and larger element being the one that is hit.
    RectTransform* pagerView = Element("Pager", {540, 960}, {1080, 1920});
    auto* pagerScroll = pagerView->gameObject().AddComponent<ScrollRect>();
    pagerScroll->setVertical(false);
    RectTransform* pages = RectTransform::Create("Pages", pagerView);
    // Anchored and pivoted on the left edge, so page n is in view when the anchored x is -n *
    // 1080. The content is five pages wide, 5400 units.
    pages->setAnchors({0, 0}, {0, 1});
    pages->setPivot({0, 0.5f});
    pages->setSizeDelta({5 * 1080, 0});
    pages->gameObject().AddComponent<UIImage>();
    for (int i = 0; i < 5; ++i) RectTransform::Create("Page" + std::to_string(i), pages);
    pagerScroll->setContent(pages);
    auto* pager = pagerView->gameObject().AddComponent<ScrollPager>();
    std::vector<std::pair<int, int>> changes;
    pager->onPageChanged.Add([&](int from, int to) { changes.push_back({from, to}); });
    EXPECT_EQ(pager->pageCount(), 5);

    // With false the jump isn't animated: the position is right before any step. It is still
    // reported, as the pair 0 to 2.
    pager->GoToPage(2, false);
    EXPECT_NEAR(pages->anchoredPosition().x, -2 * 1080, 1e-2f);

    // A slow drag a third of a page to the left settles back on page 2.
    Press({700, 960});
    // 36 moves of 10 units make 360, a third of a page and short of the halfway point at 540.
    for (int i = 1; i <= 36; ++i) {
        MoveTo({700.0f - i * 10, 960});
        pagerScroll->Step(1.0f / 60);
    }
    for (int i = 0; i < 10; ++i) pagerScroll->Step(1.0f / 60);  // stop before letting go
    Release({340, 960});
    // Plays whole frames. The pager steps after the scroll view, so whatever it does to the
    // position is the last word in each frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            pagerScroll->Step(1.0f / 60);
            pager->Step(1.0f / 60);
        }
    };
    frames(30);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_NEAR(pages->anchoredPosition().x, -2 * 1080, 1e-2f);

    // A quick flick moves on one page.
    Press({700, 960});
    // Four moves of 40 make 160 units, even less than the slow drag, so distance alone would
    // settle on page 2 again. The speed, 40 units a step or 2400 a second, is what turns the page.
    for (int i = 1; i <= 4; ++i) {
        MoveTo({700.0f - i * 40, 960});
        pagerScroll->Step(1.0f / 60);
    }
    Release({540, 960});
    frames(30);
    EXPECT_EQ(pager->currentPage(), 3);
    EXPECT_NEAR(pages->anchoredPosition().x, -3 * 1080, 1e-2f);
    // Settling back on page 2 isn't a change, so the slow drag leaves no entry.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}}));
}

// --- text and text fields -----------------------------------------------------------------

TEST_F(WidgetTest, LabelsMeasureAndAutoSizeToTheirBox) {
    auto* label = Element("Label", {540, 960}, {300, 60})->gameObject().AddComponent<Text>();
    label->setText("Victory!");
    label->setFontSize(40);
    EXPECT_GT(label->preferredWidth(), 100);
    EXPECT_GT(label->preferredHeight(), 40);
    label->setText("Victory! The enemy fleet has been sunk to the last ship");
    EXPECT_GT(label->lineCount(), 1);
    // From here the size is searched for between 10 and 80 to suit the 300 by 60 box, and the 40
    // set above no longer decides it.
    label->setAutoSize(true, 10, 80);
    float size = label->effectiveFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 10);
    const TextLayout& fitted = label->Layout(300);
    // Half a unit of slack over the box height of 60 allows for rounding in the fit.
    EXPECT_LE(fitted.height(), 60.5f);
    label->rectTransform().setSizeDelta({600, 200});
    EXPECT_GT(label->effectiveFontSize(), size) << "a bigger box fits bigger text";
    label->setText("Win");
    EXPECT_FLOAT_EQ(label->effectiveFontSize(), 80) << "capped at the maximum";
}

TEST_F(WidgetTest, TextFieldsEditWithinTheirLimit) {
    RectTransform* box = Element("Name", {540, 960}, {500, 80});
    box->gameObject().AddComponent<UIImage>();
    auto* field = box->gameObject().AddComponent<InputField>();
    auto* label = RectTransform::Create("Text", box)->gameObject().AddComponent<Text>();
    auto* hint = RectTransform::Create("Hint", box)->gameObject().AddComponent<Text>();
    field->setTextComponent(label);
    field->setPlaceholder(hint);
    // The limit counts characters, not bytes. The first text below has 4 characters but 5 bytes in
    // UTF-8, so a limit in bytes would leave no room for the B.
    field->setCharacterLimit(5);
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

    EXPECT_TRUE(hint->enabled());
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    // The hint goes away on focus, although the field is still empty.
    EXPECT_FALSE(hint->enabled());
    field->Append("Añil");
    field->Append("Bay");  // only one more character fits
    EXPECT_EQ(field->text(), "AñilB");
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "Añi");
    // These two remove the i and then the whole ñ. Taking one byte at a time would leave half a
    // letter and invalid UTF-8.
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "A") << "a two-byte letter goes at once";
    field->setText("Tab\tand\nnewline");
    // Tabs and line breaks are dropped before the limit is applied. Cutting to five first would
    // keep the tab among them and end as Taba.
    EXPECT_EQ(field->text(), "Taban");

    Tap({100, 100});  // elsewhere
    EXPECT_FALSE(field->isFocused());
    // Editing ends once, when the focus is lost, and hands over the final text; the appends,
    // backspaces and setText before it reported nothing here.
    EXPECT_EQ(ended, (std::vector<std::string>{"Taban"}));
    EXPECT_EQ(label->text(), "Taban");
}

}  // namespace
