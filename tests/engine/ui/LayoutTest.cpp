/*
 * Checks the sizes and positions that layout groups, layout elements and the content size fitter
 * give to rectangles. A test builds a container of known size, adds children, rebuilds the
 * container and compares the outcome with numbers worked out by hand. Changed layout settings show
 * in the rectangles only after a rebuild or the fixture's per-frame pass, so the checks come after
 * one. Since y runs upwards, distances from the top are written as the container's height less
 * padding, sizes and gaps.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class LayoutTest : public uitest::UiFixture {
  protected:
    // Child rectangles relative to the group's lower-left corner.
    static Rect Local(RectTransform* group, RectTransform* child) {
        // Subtracting the corner makes the expected values independent of where the container
        // stands on the canvas.
        Rect g = group->worldRect(), c = child->worldRect();
        return {c.x - g.x, c.y - g.y, c.width, c.height};
    }
    // Creates the children in the order in which the groups will place them. `size` lasts only on
    // an axis that the group does not control; a grid replaces it with its cell size.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vec2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* rt = RectTransform::Create("Item" + std::to_string(i), parent);
            rt->setSizeDelta(size);
            out.push_back(rt);
        }
        return out;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform* list = Element("List", {540, 960}, {400, 600});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: x starts at 10, the first item hangs 30 below the top
    // edge, and 40 closes the preferred height.
    group->setPadding({10, 20, 30, 40});
    group->setSpacing(5);
    group->setChildForceExpandHeight(false);
    group->setChildForceExpandWidth(false);
    auto items = Children(list, 3, {100, 50});
    items[1]->gameObject().SetActive(false);  // inactive children take no room
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);

    EXPECT_EQ(Local(list, items[0]), Rect(10, 600 - 30 - 50, 100, 50));
    // y is 465. There is one gap and not two, because the inactive item gives up its spacing along
    // with its height.
    EXPECT_EQ(Local(list, items[2]), Rect(10, 600 - 30 - 50 - 5 - 50, 100, 50));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 50 + 5 + 50 + 40);
}

TEST_F(LayoutTest, ChildAlignmentCentresSpareRoom) {
    RectTransform* row = Element("Row", {540, 960}, {500, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->setChildAlignment(TextAnchor::MiddleCenter);
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(false);
    group->setSpacing(20);
    auto items = Children(row, 2, {100, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // 220 of content in 500: 140 spare on each side; 30 above and below.
    EXPECT_EQ(Local(row, items[0]), Rect(140, 30, 100, 40));
    // 140 + 100 for the first item + the gap of 20.
    EXPECT_EQ(Local(row, items[1]), Rect(260, 30, 100, 40));
}

TEST_F(LayoutTest, FlexibleWidthsShareTheRow) {
    // A tab bar: five buttons, the selected one weighted 5.
    RectTransform* bar = Element("Bar", {540, 100}, {900, 120});
    auto* group = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The group sets widths only when it controls them; the 10 x 10 the tabs are created with then
    // no longer counts.
    group->setChildControlWidth(true);
    group->setChildControlHeight(true);
    auto tabs = Children(bar, 5, {10, 10});
    std::vector<LayoutElement*> weights;
    for (auto* tab : tabs) {
        weights.push_back(tab->gameObject().AddComponent<LayoutElement>());
        weights.back()->setFlexibleWidth(1);
    }
    weights[2]->setFlexibleWidth(5);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
    // The weights add up to 1 + 1 + 5 + 1 + 1 = 9, so one share of 900 is 100 and the selected tab
    // gets 500.
    EXPECT_NEAR(tabs[0]->rect().width, 100, 1e-3f);
    EXPECT_NEAR(tabs[2]->rect().width, 500, 1e-3f);
    // Two narrow tabs and the wide one come first: 100 + 100 + 500.
    EXPECT_NEAR(Local(bar, tabs[3]).x, 700, 1e-3f);
    EXPECT_NEAR(tabs[4]->rect().height, 120, 1e-3f);

    weights[2]->setFlexibleWidth(1);
    weights[4]->setFlexibleWidth(5);
    EXPECT_NEAR(tabs[2]->rect().width, 500, 1e-3f) << "unchanged until the next pass";
    LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
    EXPECT_NEAR(tabs[2]->rect().width, 100, 1e-3f);
    EXPECT_NEAR(tabs[4]->rect().width, 500, 1e-3f);
}

TEST_F(LayoutTest, PreferredSizesAreGivenBeforeFlexibleRoomAndShrinkTowardsTheMinimum) {
    RectTransform* row = Element("Row", {540, 960}, {300, 50});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->setChildControlWidth(true);
    // Keeps `a`, which is given no flexible width, from claiming part of the spare room.
    group->setChildForceExpandWidth(false);
    auto items = Children(row, 2, {0, 0});
    auto* a = items[0]->gameObject().AddComponent<LayoutElement>();
    auto* b = items[1]->gameObject().AddComponent<LayoutElement>();
    a->setMinWidth(50);
    a->setPreferredWidth(200);
    b->setMinWidth(50);
    b->setPreferredWidth(100);
    b->setFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // 200 + 100 fills the 300 exactly, so nothing is left over and the flexible weight has no
    // effect yet.
    EXPECT_NEAR(items[0]->rect().width, 200, 1e-3f);
    EXPECT_NEAR(items[1]->rect().width, 100, 1e-3f);

    row->setSizeDelta({400, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_NEAR(items[0]->rect().width, 200, 1e-3f);
    EXPECT_NEAR(items[1]->rect().width, 200, 1e-3f) << "the flexible one takes the spare room";

    row->setSizeDelta({200, 50});  // halfway between the minimums (100) and preferred (300)
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // Both children go the same fraction of the way from minimum to preferred: (200 - 100) / (300
    // - 100) = 0.5. That makes 50 + 0.5 * 150 = 125 here and 50 + 0.5 * 50 = 75 for the other, 200
    // together.
    EXPECT_NEAR(items[0]->rect().width, 125, 1e-3f);
    EXPECT_NEAR(items[1]->rect().width, 75, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    RectTransform* grid = Element("Grid", {540, 960}, {700, 700});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->setCellSize({200, 100});
    g->setSpacing({10, 20});
    // With three columns the five cells make two rows, 0 to 2 and 3 to 4.
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    g->setPadding({5, 0, 15, 0});
    auto cells = Children(grid, 5, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    EXPECT_EQ(Local(grid, cells[0]), Rect(5, 700 - 15 - 100, 200, 100));
    // A step to the next column is 200 + 10, and a step down to the next row is 100 + 20.
    EXPECT_EQ(Local(grid, cells[2]), Rect(5 + 2 * 210, 700 - 15 - 100, 200, 100));
    EXPECT_EQ(Local(grid, cells[3]), Rect(5, 700 - 15 - 100 - 120, 200, 100));
    // Two rows with one gap under the top padding, 235 in all; the bottom padding is 0.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 15 + 100 + 20 + 100);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsScrollContentWithItsChildren) {
    RectTransform* content = Element("Content", {540, 960}, {400, 10});
    // The anchored position places the pivot. With the pivot on the top edge, a change in height
    // leaves that edge at 960 and moves only the lower one.
    content->setPivot({0.5f, 1});
    auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
    group->setSpacing(10);
    group->setChildForceExpandHeight(false);
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Children(content, 4, {400, 90});
    float top = content->worldRect().yMax();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    EXPECT_FLOAT_EQ(content->rect().height, 4 * 90 + 3 * 10);
    EXPECT_FLOAT_EQ(content->worldRect().yMax(), top) << "grows downwards from its top pivot";
    // Nothing forces a rebuild this time: adding a child has to be enough for the per-frame pass
    // to lay the content out, from 390 up to 490.
    Children(content, 1, {400, 90});
    Layout();  // the per-frame pass
    EXPECT_FLOAT_EQ(content->rect().height, 5 * 90 + 4 * 10);
}

TEST_F(LayoutTest, WrappedTextReportsItsHeightForTheWidthItGets) {
    RectTransform* column = Element("Column", {540, 960}, {300, 100});
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    group->setChildControlWidth(true);
    group->setChildControlHeight(true);
    group->setChildForceExpandHeight(false);
    auto* fitter = column->gameObject().AddComponent<ContentSizeFitter>();
    // Width has to be settled before height: the number of lines depends on the 300 the label
    // gets, and the fitter then takes over the height that results.
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* label = RectTransform::Create("Label", column)->gameObject().AddComponent<Text>();
    label->setText("A long description of a ship that needs several lines to fit in");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    EXPECT_NEAR(label->rectTransform().rect().width, 300, 1e-3f);
    EXPECT_GT(label->lineCount(), 2);
    // The expected height comes from the text itself, laid out at the same width, because it
    // depends on the font.
    EXPECT_NEAR(column->rect().height, label->Layout(300).height(), 1e-2f);
}

TEST_F(LayoutTest, IgnoredChildrenKeepTheirPlace) {
    RectTransform* list = Element("List", {540, 960}, {400, 400});
    list->gameObject().AddComponent<VerticalLayoutGroup>()->setChildForceExpandHeight(false);
    auto items = Children(list, 2, {100, 100});
    // An ignored child neither takes a place in the stack nor is moved by the group.
    items[0]->gameObject().AddComponent<LayoutElement>()->setIgnoreLayout(true);
    items[0]->setAnchoredPosition({33, 44});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    EXPECT_EQ(items[0]->anchoredPosition(), Vec2(33, 44));
    // The upper edge meets the top of the list, so no room is held for the ignored item.
    EXPECT_NEAR(Local(list, items[1]).yMax(), 400, 1e-3f) << "first in line now";
}

}  // namespace
