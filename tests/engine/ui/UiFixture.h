/*
 * Gives UI tests a canvas to build on and a way to act as the pointer. Element and Panel place
 * rectangles by canvas coordinates, while the pointer helpers turn such coordinates into screen
 * positions and hand them to the event system directly, without a frame. Layout runs the layout
 * pass on its own in the same way. A test that needs whole frames steps `runtime` itself.
 */
#pragma once
// A headless runtime with one full-screen canvas (1080 x 1920 canvas units = screen pixels), and
// helpers to build elements and tap the screen through the event system.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestRuntime.h"

namespace uitest {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        // The event system is static, so a press or hover left by an earlier test would carry over
        // into this one.
        eng::EventSystem::Reset();
        canvas = MakeCanvas("Canvas", 0);
    }
    // Members are destroyed after this body, so `runtime` still exists while the event system lets
    // go of its state.
    ~UiFixture() override { eng::EventSystem::Reset(); }

    eng::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* c = eng::GameObject::Create(name)->AddComponent<eng::Canvas>();
        c->setSortingOrder(sortingOrder);
        return c;
    }
    // An element of `size` centred at `center` (canvas space, y up) under `parent`.
    eng::RectTransform* Element(const std::string& name, eng::Vec2 center, eng::Vec2 size,
                                eng::RectTransform* parent = nullptr) {
        auto* rt = eng::RectTransform::Create(name, parent ? parent : &canvas->rectTransform());
        // Both anchors sit on the parent's lower-left corner, so `center` counts from there.
        // Inside a parent whose corner is at 340, 760, a center of 200, 20 ends up at 540, 780 on
        // the canvas.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(center);
        return rt;
    }
    eng::UIImage* Panel(const std::string& name, eng::Vec2 center, eng::Vec2 size,
                        eng::RectTransform* parent = nullptr) {
        return Element(name, center, size, parent)->gameObject().AddComponent<eng::UIImage>();
    }

    // Canvas-space point to the screen point that hits it.
    static eng::Vec2 ScreenAt(eng::Vec2 canvasPoint) {
        return eng::Screen::FromCanvasSpace(canvasPoint);
    }
    static eng::PointerState Pointer(eng::Vec2 canvasPoint, bool pressed, bool held,
                                     bool released) {
        eng::PointerState p;
        p.position = ScreenAt(canvasPoint);
        // A press sets both `pressed` and `held`, a move only `held`, a release only `released`.
        p.pressed = pressed;
        p.held = held;
        p.released = released;
        // One fixed id, so a press and the moves and release after it belong to the same pointer.
        p.pointerId = 0;
        return p;
    }
    static void Press(eng::Vec2 at) {
        eng::EventSystem::ProcessPointer(Pointer(at, true, true, false));
    }
    static void MoveTo(eng::Vec2 at) {
        eng::EventSystem::ProcessPointer(Pointer(at, false, true, false));
    }
    static void Release(eng::Vec2 at) {
        eng::EventSystem::ProcessPointer(Pointer(at, false, false, true));
    }
    static void Tap(eng::Vec2 at) {
        Press(at);
        Release(at);
    }
    // Press, move in `steps` and release.
    static void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 8) {
        Press(from);
        // Starts at 1 because the press has already covered the starting point; the last step
        // lands exactly on `to`. From 0 to 80 in 8 steps the moves go to 10, 20 and so on up to
        // 80.
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
    void Layout() { eng::UISystem::Prepare(); }

    // Declared before `canvas` and built before the constructor body runs, which already creates
    // objects.
    test::TestRuntime runtime;
    eng::Canvas* canvas = nullptr;
};

}  // namespace uitest
