/*
 * Checks how anchors, pivot, anchored position and size delta turn into a world rectangle, and
 * back again when the transform is moved directly. A table of cases covers the basic arithmetic;
 * single tests cover stretching, re-parenting, insets, rotation and scale. The last two tests deal
 * with the canvas's own rectangle, which is fitted to the screen instead of being placed by hand.
 * Many checks read a rectangle straight after a setter, so rectangles have to be up to date
 * without a layout pass.
 */
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class RectTransformTest : public uitest::UiFixture {};

struct AnchorCase {
    // Printed with a failed check to tell which row of the table it came from.
    const char* name;
    // Anchors and pivot are fractions measured from the lower-left corner, of the parent and of
    // the element itself; the last two are in canvas units.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // world rect inside a 400 x 200 parent whose lower-left corner is at (100, 50)
};

// Takes the canvas and helpers from the fixture and adds the parameter, so the test body runs once
// for each row of the table.
class AnchorMath : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorMath, PlacesTheRectangle) {
    const AnchorCase& c = GetParam();
    // Centred at 300, 150, which puts the lower-left corner at 300 - 200, 150 - 100.
    RectTransform* parent = Element("Parent", {300, 150}, {400, 200});
    RectTransform* rt = RectTransform::Create("Child", parent);
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    Rect r = rt->worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
}

// The size is the distance between the anchors plus sizeDelta. The pivot lies at its own fraction
// of the way between the anchors, moved by anchoredPosition. In the last case the x anchors are at
// 200 and 400, so the width is 200 + 10 = 210, and with pivot x 0 the left edge is at 200 + 7 =
// 207. Both y anchors are at 150, so a height of 60 centred there starts at 120.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorMath,
                         ::testing::Values(AnchorCase{"centred",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 40},
                                                      {250, 130, 100, 40}},
                                           AnchorCase{"top-left corner, pivot top-left",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {10, -10},
                                                      {50, 20},
                                                      {110, 220, 50, 20}},
                                           AnchorCase{"bottom-right, pivot bottom-right",
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {0, 0},
                                                      {80, 80},
                                                      {420, 50, 80, 80}},
                                           AnchorCase{"stretched with margins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -40},
                                                      {110, 70, 380, 160}},
                                           AnchorCase{"stretched across, fixed height at the top",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, -5},
                                                      {0, 30},
                                                      {100, 215, 400, 30}},
                                           AnchorCase{"anchors apart on x, offset",
                                                      {0.25f, 0.5f},
                                                      {0.75f, 0.5f},
                                                      {0, 0.5f},
                                                      {7, 0},
                                                      {10, 60},
                                                      {207, 120, 210, 60}}));

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    RectTransform* parent = Element("Parent", {540, 960}, {600, 300});
    RectTransform* child = RectTransform::Create("Child", parent);
    child->StretchToParent();
    // Hangs two levels below the parent, so a resize has to pass through the stretched child to
    // reach it.
    RectTransform* corner = RectTransform::Create("Corner", child);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setSizeDelta({20, 20});
    EXPECT_EQ(child->rect().size(), Vec2(600, 300));

    // No layout pass follows: the new size has to show in the descendants as soon as they are
    // read.
    parent->setSizeDelta({800, 400});
    EXPECT_EQ(child->rect().size(), Vec2(800, 400));
    Rect r = corner->worldRect();
    // The parent stays centred at 540, 960, so its upper-right corner is half the new size away,
    // at 940, 1160.
    EXPECT_NEAR(r.center().x, 540 + 400, 1e-3f) << "the corner badge moved with the edge";
    EXPECT_NEAR(r.center().y, 960 + 200, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = Element("Item", {200, 300}, {50, 50});
    // The element is anchored to the canvas's lower-left corner, so its anchored position must
    // come out equal to the position set here.
    rt->transform().setPosition({260, 340, 0});  // as a position tween would
    EXPECT_NEAR(rt->anchoredPosition().x, 260, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 340, 1e-3f);
    // Re-parenting keeps the world position; the anchored position is relative to the new one.
    RectTransform* box = Element("Box", {500, 500}, {200, 200});
    rt->transform().SetParent(&box->transform(), true);
    EXPECT_NEAR(rt->worldRect().center().x, 260, 1e-3f);
    Layout();
    EXPECT_NEAR(rt->worldRect().center().x, 260, 1e-3f) << "the layout pass keeps it in place";
    // The box spans 400..600, and the item's anchors now refer to its lower-left corner: 260 - 400
    // = -140.
    EXPECT_NEAR(rt->anchoredPosition().x, 260 - 400, 1e-3f);
}

TEST_F(RectTransformTest, InsetFromAnEdgeAndOffsets) {
    RectTransform* parent = Element("Parent", {500, 500}, {400, 400});
    RectTransform* rt = RectTransform::Create("Child", parent);
    // Each call settles one axis and must leave the other alone; the rectangle is read only after
    // both.
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 100);
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Left, 10, 50);
    Rect r = rt->worldRect();
    // The parent covers 300..700 on both axes, so the top inset counts down from 700 and the left
    // one up from 300.
    EXPECT_NEAR(r.yMax(), 700 - 30, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
    EXPECT_NEAR(r.x, 300 + 10, 1e-3f);
    // Moving the lower-left offset drags only the left edge, from 310 to 305. The right edge stays
    // at 360, so the width grows from 50 to 55.
    rt->setOffsetMin({rt->offsetMin().x - 5, rt->offsetMin().y});
    EXPECT_NEAR(rt->worldRect().x, 305, 1e-3f);
    EXPECT_NEAR(rt->worldRect().width, 55, 1e-3f);
}

TEST_F(RectTransformTest, ScaledAndRotatedElementsHitWhereTheyAreDrawn) {
    RectTransform* rt = Element("Card", {540, 960}, {200, 100});
    rt->transform().setLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the card reaches 100 up and down but only 50 to each side, so 90 is
    // inside in y and outside in x.
    EXPECT_TRUE(rt->ContainsWorldPoint({540, 960 + 90, 0})) << "now tall";
    EXPECT_FALSE(rt->ContainsWorldPoint({540 + 90, 960, 0}));
    rt->transform().setLocalEulerAngles({0, 0, 0});
    rt->transform().setLocalScale({2, 2, 1});
    // Doubled, the half width is 200, so a point 190 to the right is inside.
    EXPECT_TRUE(rt->ContainsWorldPoint({540 + 190, 960, 0}));
}

TEST_F(RectTransformTest, TheCanvasCoversTheScreenAtItsScale) {
    RectTransform& root = canvas->rectTransform();
    Rect r = root.worldRect();
    EXPECT_EQ(r, Rect(0, 0, 1080, 1920));
    canvas->setReferenceResolution({540, 960});
    // Fits the root at once instead of waiting for a layout pass.
    canvas->UpdateRootRect();
    // 1080 / 540 and 1920 / 960 agree on 2, so it does not matter which side is matched.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(root.rect().size(), Vec2(540, 960)) << "laid out at the reference size";
    EXPECT_EQ(root.worldRect(), Rect(0, 0, 1080, 1920)) << "and drawn over the whole screen";
}

// A fitted canvas is fitted again only when something it reads has changed; each of these must
// bring it back over the whole screen on the next layout pass.
TEST_F(RectTransformTest, TheCanvasFitsAgainWhenWhatItReadsChanges) {
    // Parent for the last case only. It lives outside the loop because that case's lambda captures
    // it by reference.
    eng::Transform* holder = &eng::GameObject::Create("Holder")->transform();
    struct Case {
        const char* what;
        std::function<void(Canvas&)> change;
        // Screen size in pixels, which the world rectangle must cover whatever the canvas's own
        // units are.
        Vec2 screen;
        Vec2 size;  // of the canvas rectangle, in canvas units
    };
    const Case cases[] = {
        {"screen size",
         [](Canvas&) { eng::Screen::SetLogicalSize(720, 1280); },
         {720, 1280},
         {1080, 1920}},
        {"reference size",
         [](Canvas& c) {
             c.setReferenceResolution({540, 960});
         },
         {1080, 1920},
         {540, 960}},
        {"match",
         [](Canvas& c) {
             // Here width and height disagree, 1080 / 1080 = 1 against 1920 / 960 = 2. Matching
             // the height picks 2, and the width in units becomes 1080 / 2 = 540.
             c.setReferenceResolution({1080, 960});
             c.setMatchWidthOrHeight(1);
         },
         {1080, 1920},
         {540, 960}},
        {"moved",
         [](Canvas& c) {
             c.transform().setPosition({100, 50, 0});
         },
         {1080, 1920},
         {1080, 1920}},
        {"turned",
         [](Canvas& c) {
             c.transform().setLocalEulerAngles({0, 0, 30});
         },
         {1080, 1920},
         {1080, 1920}},
        {"resized",
         [](Canvas& c) {
             c.rectTransform().setSizeDelta({10, 10});
         },
         {1080, 1920},
         {1080, 1920}},
        {"pivot",
         [](Canvas& c) {
             c.rectTransform().setPivot({0, 0});
         },
         {1080, 1920},
         {1080, 1920}},
        {"anchors",
         [](Canvas& c) {
             c.rectTransform().setAnchors({0, 0}, {1, 1});
         },
         {1080, 1920},
         {1080, 1920}},
        {"parent scaled",
         [&](Canvas& c) {
             // The canvas keeps its local values under the new parent, and the parent's scale of 2
             // is set after that. Fitting has to cancel that scale to cover the screen just once.
             c.transform().SetParent(holder, false);
             holder->setLocalScale({2, 2, 1});
         },
         {1080, 1920},
         {1080, 1920}},
    };
    for (const Case& c : cases) {
        Canvas* fitted = MakeCanvas(std::string("Fitted ") + c.what, 1);
        Layout();
        // After this second pass nothing is waiting to be fitted, so only the change below can
        // bring about the next fit.
        Layout();  // fitted, and fitted again with nothing changed
        c.change(*fitted);
        Layout();
        const Rect cover(0, 0, c.screen.x, c.screen.y);
        const Rect r = fitted->rectTransform().worldRect();
        // World rectangle against the screen first, then the size in canvas units: the first alone
        // would not notice a wrong scale made up for by a wrong size.
        EXPECT_NEAR(r.x, cover.x, 1e-2f) << c.what;
        EXPECT_NEAR(r.y, cover.y, 1e-2f) << c.what;
        EXPECT_NEAR(r.width, cover.width, 1e-2f) << c.what;
        EXPECT_NEAR(r.height, cover.height, 1e-2f) << c.what;
        EXPECT_EQ(fitted->rectTransform().rect().size(), c.size) << c.what;
        // The screen size is static and the first case changes it; the next canvas has to start
        // from the default.
        eng::Screen::SetLogicalSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        // Removed at once, so that later layout passes have only the next case's canvas to fit
        // beside the fixture's own.
        eng::World::DestroyImmediate(&fitted->gameObject());
    }
}

}  // namespace
