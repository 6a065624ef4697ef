// The frame's layout pass runs only on canvases where something changed; whatever the change, the
// result must be what a full layout gives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// Counts how often the layout asks it for its sizes.
class CountingElement : public Component, public ILayoutElement {
  public:
    // Grows when a layout pass reaches the object, so two equal readings mean that the list was
    // not laid out in between.
    int asked = 0;
    void CalculateLayoutInputHorizontal() override { ++asked; }
};

class LayoutOnChange : public uitest::UiFixture {
  protected:
    LayoutOnChange() { Build(); }
    // A fresh column of three 100 x 50 items, settled.
    void Build() {
        // Null on the first call, from the constructor; later calls replace the column of the case
        // before. The items go with their parent, so the old pointers have to be dropped as well.
        if (list) World::DestroyImmediate(&list->gameObject());
        items.clear();
        list = Element("List", {540, 960}, {400, 900});
        group = list->gameObject().AddComponent<VerticalLayoutGroup>();
        // Without force expand the items keep their height of 50 and stack from the top, 60 apart
        // with the spacing. A change to an earlier item then shows in the position of the last
        // one.
        group->setChildForceExpandHeight(false);
        group->setChildForceExpandWidth(false);
        group->setSpacing(10);
        counter = list->gameObject().AddComponent<CountingElement>();
        for (int i = 0; i < 3; ++i) {
            RectTransform* rt = RectTransform::Create("Item" + std::to_string(i), list);
            rt->setSizeDelta({100, 50});
            items.push_back(rt);
        }
        runtime.Step(3);
    }
    // Follows the third item created by its pointer, not by its place among the siblings, so a
    // reorder shows up as movement. A case must not destroy this item.
    Vec3 LastItemAt() const { return items.back()->transform().position(); }

    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    CountingElement* counter = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(LayoutOnChange, SettledCanvasesAreNotLaidOutAgain) {
    const int before = counter->asked;
    runtime.Step(30);
    EXPECT_EQ(counter->asked, before);
    // Moving an element or recolouring it changes no one's layout either.
    items[0]->setAnchoredPosition(items[0]->anchoredPosition() + Vec2{0, 1});
    items[0]->gameObject().AddComponent<UIImage>()->setColor(Color::Red());
    items[0]->gameObject().GetComponent<UIImage>()->setColor(Color::Blue());
    // Read before a frame runs, so the passes caused by the new component count towards the limit
    // below.
    const int afterAdd = counter->asked;
    runtime.Step(5);
    EXPECT_LE(counter->asked - afterAdd, 2) << "a change is laid out on a frame or two";
    const int settled = counter->asked;
    runtime.Step(10);
    EXPECT_EQ(counter->asked, settled);
}

TEST_F(LayoutOnChange, EveryKindOfChangeIsLaidOutByTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void()> prepare;  // before the settled position is taken
        std::function<void()> change;
    };
    auto none = [] {};
    // The lambdas reach the column through `this`, so they see the pointers that Build has just
    // replaced.
    const std::vector<Case> cases = {
        {"size", none,
         [this] {
             // 30 taller, so the last item goes down by 30.
             items[0]->setSizeDelta({100, 80});
         }},
        {"activation", none, [this] { items[0]->gameObject().SetActive(false); }},
        {"new child first", none,
         [this] {
             // The height of 120 plus one gap of 10 pushes the last item down by 130.
             RectTransform* rt = RectTransform::Create("New", list);
             rt->setSizeDelta({100, 120});
             rt->transform().SetAsFirstSibling();
         }},
        {"order", none, [this] { items[2]->transform().SetAsFirstSibling(); }},
        {"destroyed", none, [this] { World::Destroy(&items[1]->gameObject()); }},
        {"group setting", none, [this] { group->setSpacing(40); }},
        {"changed while the group was off", none,
         [this] {
             // The size changes while the group is disabled, so enabling it has to bring the
             // layout up to date. The last item rises by 40.
             group->SetEnabled(false);
             items[0]->setSizeDelta({100, 10});
             group->SetEnabled(true);
         }},
        {"re-parented away", none,
         [this] { items[0]->transform().SetParent(&canvas->transform()); }},
        {"text that sizes its element",
         [this] {
             // With heights under the group's control an item is as tall as its text asks, so a
             // second line pushes the later items down.
             group->setChildControlHeight(true);
             auto* text = items[0]->gameObject().AddComponent<Text>();
             text->setFontSize(40);
             text->setText("One");
             runtime.Step(3);
         },
         [this] { items[0]->gameObject().GetComponent<Text>()->setText("One\nTwo"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.prepare();
        const Vec3 before = LastItemAt();
        c.change();
        // One frame only: the change has to show in the very next layout pass.
        runtime.Step();
        // Taken before the forced rebuild, which would hide a change that the frame had missed.
        const Vec3 laidOut = LastItemAt();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        const Vec3 full = LastItemAt();
        // A case that moved nothing would pass the comparison below without testing anything.
        EXPECT_GT(Vec3::Distance(before, laidOut), 1.0f) << "the change moves the last item";
        EXPECT_LT(Vec3::Distance(laidOut, full), 1e-3f)
            << "the frame laid out what a full pass does";
    }
}

}  // namespace
