/*
 * Checks which UI element a pointer reaches and whether that turns into a button click. The tests
 * lay out buttons at known canvas coordinates, feed presses, moves and releases through the
 * fixture straight to the event system, and compare click counters held in local variables. A
 * counter runs on through its test, so an expected value is the total so far and not the effect of
 * the last tap. The last test instead sends scripted touches through an input source and the frame
 * loop.
 */
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class HitTest : public uitest::UiFixture {
  protected:
    // The image made by Panel is what the pointer hits; the button sits on the same object. The
    // click handler keeps the raw `clicks` pointer, so the counter must outlive the last tap that
    // can reach the button. With a parent, `at` is measured from that parent's lower-left corner.
    Button* MakeButton(const std::string& name, Vec2 at, Vec2 size, int* clicks,
                       RectTransform* parent = nullptr) {
        UIImage* image = Panel(name, at, size, parent);
        auto* button = image->gameObject().AddComponent<Button>();
        button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(HitTest, ATapOnAButtonClicksItAndCountsAsOverTheUi) {
    int clicks = 0;
    MakeButton("Play", {540, 400}, {300, 120}, &clicks);
    Press({540, 400});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Release({540, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "still true in the release frame";
    // The button covers 390..690 by 340..460, so the corner of the screen is clear of it.
    MoveTo({0, 0});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    Tap({540, 1500});  // empty screen
    EXPECT_EQ(clicks, 1);
    Press({540, 1500});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "the world may take this touch";
    Release({540, 1500});
}

TEST_F(HitTest, ReleasingElsewhereOrDraggingIsNotAClick) {
    int clicks = 0;
    MakeButton("Play", {540, 400}, {300, 120}, &clicks);
    Press({540, 400});
    // 900 lies above the button's upper edge at 460, so the press and the release do not share a
    // target.
    Release({540, 900});
    EXPECT_EQ(clicks, 0);

    // In a scroll list a drag that starts on a row scrolls the list and taps nothing, even if it
    // ends back on the row.
    RectTransform* view = Element("View", {540, 1400}, {600, 600});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    RectTransform* content = Element("Content", {300, 300}, {600, 600}, view);
    scroll->setContent(content);
    int rowClicks = 0;
    MakeButton("Row", {300, 300}, {500, 100}, &rowClicks, content);
    Press({540, 1400});
    // 100 units of travel turn the press into a drag. Coming back to the starting point later does
    // not make it a tap again.
    MoveTo({540, 1300});
    EXPECT_TRUE(EventSystem::dragging());
    MoveTo({540, 1400});
    Release({540, 1400});
    EXPECT_EQ(rowClicks, 0);
    // Two seconds of steps made by hand, since this test runs no frames. The row has to be back
    // under the point tapped next.
    for (int i = 0; i < 120; ++i) scroll->Step(1.0f / 60);  // springs back into place
    Tap({540, 1400});
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(HitTest, TheTopCanvasTakesTheTapEvenWhenCreatedFirst) {
    int below = 0, above = 0;
    Canvas* popup = MakeCanvas("Popup", 10);
    canvas->setSortingOrder(0);
    MakeButton("Under", {540, 960}, {400, 400}, &below);
    MakeButton("Over", {540, 960}, {200, 200}, &above, &popup->rectTransform());
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // 690 is past the small button's right edge at 640 but inside the big one, which reaches 740.
    Tap({540 + 150, 960});  // only the big one is there
    EXPECT_EQ(below, 1);

    popup->setSortingOrder(-1);
    Tap({540, 960});
    EXPECT_EQ(below, 2) << "sorting order, not creation order, decides";
    // The list starts with the topmost canvas, so the main one at 0 comes before the popup at -1.
    // The ASSERT ends the test before front() could be called on an empty list.
    auto order = UISystem::RaycastOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front(), canvas);
}

TEST_F(HitTest, WithinACanvasTheLastDrawnIsOnTop) {
    int first = 0, second = 0;
    Button* a = MakeButton("A", {540, 960}, {300, 300}, &first);
    MakeButton("B", {540, 960}, {300, 300}, &second);
    Tap({540, 960});
    EXPECT_EQ(second, 1);
    // The last sibling is drawn over the others, so this puts A on top although B was created
    // later.
    a->transform().SetAsLastSibling();
    Tap({540, 960});
    EXPECT_EQ(first, 1);
}

TEST_F(HitTest, CanvasGroupsGateTapsAndInteraction) {
    int below = 0, inGroup = 0;
    MakeButton("Below", {540, 960}, {600, 600}, &below);
    // The overlay fills the canvas, so its lower-left corner is at 0, 0 and positions inside it
    // equal canvas positions.
    RectTransform* overlay = Element("Overlay", {540, 960}, {1080, 1920});
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
    Button* button = MakeButton("Confirm", {540, 960}, {200, 200}, &inGroup, overlay);

    group->setBlocksRaycasts(false);  // a fading overlay lets taps through
    Tap({540, 960});
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(below, 1);

    group->setBlocksRaycasts(true);
    group->setInteractable(false);  // visible, blocking, but dead
    Press({540, 960});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Release({540, 960});
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(below, 1) << "the group still blocks what is under it";
    EXPECT_FALSE(button->IsInteractable());

    group->setInteractable(true);
    // The group is live again, yet the button's own switch is enough to stop the click: both have
    // to be on.
    button->setInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(inGroup, 0);
    button->setInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(inGroup, 1);

    // An inner group that ignores its parents' switches.
    group->setInteractable(false);
    // The outer group stays off, so the button can only be interactable if its own group keeps
    // that setting from reaching it.
    auto* own = button->gameObject().AddComponent<CanvasGroup>();
    own->setIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(HitTest, HiddenAndNonTargetGraphicsLetTapsThrough) {
    int below = 0;
    MakeButton("Below", {540, 960}, {600, 600}, &below);
    // Made after the button and with the same rectangle, so it lies on top and decides whether a
    // tap gets through.
    UIImage* decoration = Panel("Glow", {540, 960}, {600, 600});
    decoration->setRaycastTarget(false);
    Tap({540, 960});
    EXPECT_EQ(below, 1);
    decoration->setRaycastTarget(true);
    decoration->setAlpha(0);  // transparent but a target: blocks (a tap catcher)
    Tap({540, 960});
    EXPECT_EQ(below, 1);
    decoration->gameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(below, 2);
}

TEST_F(HitTest, MasksHideElementsFromTaps) {
    int clicks = 0;
    RectTransform* viewport = Element("Viewport", {540, 960}, {400, 400});
    viewport->gameObject().AddComponent<RectMask2D>();
    // The viewport spans 760..1160 in y; the row 730..830, so its lowest part is cut off.
    MakeButton("Row", {200, 20}, {100, 100}, &clicks, viewport);
    Tap({540, 800});
    EXPECT_EQ(clicks, 1);
    // 740 is inside the row but below the viewport's lower edge at 760.
    Tap({540, 740});
    EXPECT_EQ(clicks, 1) << "a tap on the hidden part reaches nothing";
    // Asks about a point without sending a pointer event. The call takes screen coordinates, hence
    // ScreenAt.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ScreenAt({540, 740})));
}

TEST_F(HitTest, DisabledEventSystemIgnoresThePointer) {
    int clicks = 0;
    MakeButton("Play", {540, 400}, {300, 120}, &clicks);
    EventSystem::setEnabled(false);
    Tap({540, 400});
    // The tap made while the system was off is dropped, not kept for later: the count is still 0
    // here and reaches 1 only with the next tap.
    EventSystem::setEnabled(true);
    EXPECT_EQ(clicks, 0);
    Tap({540, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, ScriptedTouchesReachTheUiThroughTheFrameLoop) {
    UISystem::Install();
    int clicks = 0;
    MakeButton("Play", {540, 400}, {300, 120}, &clicks);
    auto script = std::make_shared<ScriptedInput>();
    script->setTouchScreen(true);
    script->Tap(ScreenAt({540, 400})).Wait(2).Drag(ScreenAt({540, 400}), ScreenAt({540, 800}), 6);
    Input::AddSource(script);
    // Twenty frames leave room for the tap, the wait of 2 and the drag in 6 steps, which ends at
    // 800, well above the button's edge at 460.
    runtime.Step(20);
    EXPECT_EQ(clicks, 1) << "the tap clicks; the drag off the button does not";
    // Sources and the installed UI system are reached through static calls and do not go away with
    // the test's locals, so both are undone here. A failed EXPECT does not return early, so this
    // still runs.
    Input::RemoveSource(script.get());
    UISystem::Uninstall();
}

}  // namespace
