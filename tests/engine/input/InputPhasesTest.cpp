/*
 * Checks how queued input events become per-frame state: touch phases, mouse buttons, keys, text,
 * pointer events and application events. Events come either from a ScriptedInput, whose steps are
 * spread over frames, or from Input::Inject, which queues them directly for the next poll. Nothing
 * is visible until Input::Poll() runs, and each call stands for one frame, so the tests alternate
 * between polling and reading. Input and AppEvents are static state shared by all the tests, which
 * is why the fixture resets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

using eng::Input;
using eng::InputEvent;
using eng::InputEventType;
using eng::Key;
using eng::TouchPhase;
using eng::Vec2;

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        eng::AppEvents::Reset();
        script = std::make_shared<eng::ScriptedInput>();
        // The fixture keeps its own reference to the source, so a test can go on adding steps
        // after it has been registered.
        Input::AddSource(script);
    }
    void TearDown() override {
        Input::Reset();
        eng::AppEvents::Reset();
    }

    // Polls `frames` frames and records the first touch's phase each frame ("-" for none).
    std::vector<std::string> PhasesOverFrames(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Input::Poll();
            // Read after the poll, so a touch that ended still shows its last phase in that frame
            // and is gone in the following one.
            out.push_back(Input::touchCount() > 0 ? eng::TouchPhaseName(Input::GetTouch(0).phase)
                                                  : "-");
        }
        return out;
    }

    std::shared_ptr<eng::ScriptedInput> script;
};

TEST_F(InputTest, ScriptedDragHasEachPhaseForTheRightFrames) {
    script->setTouchScreen(true);
    // Press takes frame 1, the move frames 2 to 4, the wait 5 and 6, the release 7; frame 8 finds
    // no touch.
    script->Press({10, 20}).MoveTo({40, 20}, 3).Wait(2).Release();
    std::vector<std::string> expected = {"Began",      "Moved",      "Moved", "Moved",
                                         "Stationary", "Stationary", "Ended", "-"};
    EXPECT_EQ(PhasesOverFrames(8), expected);
    EXPECT_TRUE(script->Done());
}

TEST_F(InputTest, DragPositionsAreInterpolatedAndDeltasPerFrame) {
    script->setTouchScreen(true);
    // The move is split evenly over its 3 frames: (30, 60) / 3 gives a delta of (10, 20) in each,
    // with the last one landing exactly on the target.
    script->Press({0, 0}).MoveTo({30, 60}, 3).Release();
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(0, 0));
    std::vector<Vec2> seen;
    for (int i = 0; i < 3; ++i) {
        Input::Poll();
        eng::Touch t = Input::GetTouch(0);
        seen.push_back(t.position);
        EXPECT_NEAR(t.deltaPosition.x, 10.0f, 1e-4f);
        EXPECT_NEAR(t.deltaPosition.y, 20.0f, 1e-4f);
        // The start position stays where the finger went down, however far it has moved since.
        EXPECT_EQ(t.startPosition, Vec2(0, 0));
    }
    EXPECT_NEAR(seen[0].x, 10.0f, 1e-4f);
    EXPECT_NEAR(seen[1].y, 40.0f, 1e-4f);
    EXPECT_EQ(seen[2], Vec2(30, 60));
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 60));  // released where it was
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBothPhases) {
    script->setTouchScreen(true);
    // A release that arrives in the same poll as its press is held back one frame, or code that
    // looks once per frame would miss the touch. The first poll takes the press and the move to
    // (6, 5), the second the release at (8, 5).
    Input::Inject(InputEvent::Finger(InputEventType::FingerDown, 7, {5, 5}));
    Input::Inject(InputEvent::Finger(InputEventType::FingerMove, 7, {6, 5}));
    Input::Inject(InputEvent::Finger(InputEventType::FingerUp, 7, {8, 5}));
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(6, 5));  // the move before the release applies
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(8, 5));
    Input::Poll();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CancelledTouchIsCanceledForOneFrame) {
    script->setTouchScreen(true);
    // A wait without a number lasts one frame, so the cancel arrives in the third.
    script->Press({1, 1}).Wait().Cancel();
    std::vector<std::string> expected = {"Began", "Stationary", "Canceled", "-"};
    EXPECT_EQ(PhasesOverFrames(4), expected);
}

TEST_F(InputTest, FingersKeepTheirIdsAndFreedIdsAreReused) {
    script->setTouchScreen(true);
    // SameFrame puts both presses into frame 1. Finger 0 lifts in frame 2, frame 3 is the wait,
    // and the third finger goes down in frame 4.
    script->Press({0, 0}, 0).SameFrame().Press({100, 0}, 1);
    script->Release(0);
    script->Wait();
    script->Press({50, 50}, 2);
    Input::Poll();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::Poll();  // first finger lifts
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::Poll();
    ASSERT_EQ(Input::touchCount(), 1);
    // The ended touch has left the list, so the remaining one is now at index 0 but still has id
    // 1. Index and finger id are different things.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::Poll();  // a new finger takes the free id 0
    ASSERT_EQ(Input::touchCount(), 2);
    // The new touch comes after the older one in the list although it took the lower id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(50, 50));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, no crash
}

TEST_F(InputTest, MousePosesAsTouchWithoutATouchScreen) {
    // The script never reports a touch screen here, so the left button also shows up as a touch,
    // with the same phases a finger would have.
    script->MouseDown({3, 4}).MouseMoveTo({13, 4}, 1).MouseUp();
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), Vec2(13, 4));
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseIsOnlyAMouseOnATouchScreenOrWhenTurnedOff) {
    struct Case {
        bool touchScreen;
        eng::MouseAsTouch mode;
        int touchesExpected;
    };
    for (Case c :
         {Case{true, eng::MouseAsTouch::WhenNoTouchScreen, 0},
          Case{false, eng::MouseAsTouch::Never, 0}, Case{true, eng::MouseAsTouch::Always, 1}}) {
        // Called by hand so that each case starts with reset input and a new script; otherwise
        // touches and the mode of the case before would carry over.
        SetUp();
        script->setTouchScreen(c.touchScreen);
        Input::setMouseAsTouch(c.mode);
        // A click is a press followed by a release one frame later, which is why the second poll
        // below sees the release.
        script->Click({7, 8});
        Input::Poll();
        EXPECT_EQ(Input::touchCount(), c.touchesExpected);
        EXPECT_TRUE(Input::GetMouseButtonDown(eng::MouseButton::Left));
        ASSERT_EQ(Input::pointerEvents().size(), 1u);
        EXPECT_EQ(Input::pointerEvents()[0].type, eng::PointerEventType::Down);
        // When the mouse acts as a touch, its pointer events carry the finger id, 0 here;
        // otherwise they carry the separate mouse id, so a handler can tell the two apart.
        EXPECT_EQ(Input::pointerEvents()[0].pointerId,
                  c.touchesExpected ? 0 : eng::kMousePointerId);
        eng::PointerState p = Input::primaryPointer();
        EXPECT_TRUE(p.pressed);
        EXPECT_EQ(p.position, Vec2(7, 8));
        Input::Poll();
        EXPECT_TRUE(Input::primaryPointer().released);
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
    }
}

TEST_F(InputTest, OtherMouseButtonsNeverTouch) {
    // Only the left button acts as a pointer: button 1, the right one, gives neither a touch nor a
    // pointer event.
    script->MouseDown({1, 1}, 1).MouseUp(1);
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(eng::MouseButton::Right));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButton(7));  // unknown buttons read as up
}

TEST_F(InputTest, KeyDownAndUpLastOneFrameEach) {
    // A tap is down in one frame and up in the next; GetKeyDown and GetKeyUp each hold only for
    // the frame of the change.
    script->KeyTap(Key::F).Wait();
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(Key::G));
    Input::Poll();
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_FALSE(Input::GetKey(Key::F));
    Input::Poll();
    EXPECT_FALSE(Input::GetKeyUp(Key::F));

    // Down and up in one frame: the up is seen a frame later.
    Input::Inject(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Space));
    Input::Inject(InputEvent::KeyEvent(InputEventType::KeyUp, Key::Space));
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    Input::Poll();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, TextAndScrollAreForOneFrame) {
    // SameFrame joins all three steps into one poll, where typed pieces are appended in order. The
    // wait then gives an empty frame, which must read as no text and no scroll.
    script->Type("ab").SameFrame().Type("c").SameFrame().Scroll({0, 2}).Wait();
    Input::Poll();
    EXPECT_EQ(Input::inputString(), "abc");
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));
    Input::Poll();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
}

TEST_F(InputTest, TextTypedAfterAnEditingKeyWaitsForTheNextFrame) {
    // A letter, Backspace twice, then new letters, all between two frames (a slow frame, a fast
    // typist): a field that reads the frame's text before its keys must still see them in order.
    Input::Inject(InputEvent::TextEvent("x"));
    for (int i = 0; i < 2; ++i) {
        Input::Inject(InputEvent::KeyEvent(InputEventType::KeyDown, Key::Backspace));
        Input::Inject(InputEvent::KeyEvent(InputEventType::KeyUp, Key::Backspace));
    }
    Input::Inject(InputEvent::TextEvent("ab"));
    Input::Poll();
    EXPECT_EQ(Input::inputString(), "x") << "text before the key stays in its frame";
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    std::string later;
    int backspaces = 0;
    // Five polls leave room for the queued releases, the second press and the late text, each of
    // which may need a frame of its own.
    for (int frame = 0; frame < 5; ++frame) {
        Input::Poll();
        // Checked before the new text is added: once the letters have arrived, later frames must
        // bring no more.
        EXPECT_TRUE(later.empty() || Input::inputString().empty());
        later += Input::inputString();
        if (Input::GetKeyDown(Key::Backspace)) {
            ++backspaces;
            // The text of this frame is already in later, so this also fails if the new letters
            // share a frame with the second Backspace.
            EXPECT_TRUE(later.empty()) << "the second Backspace comes before the new letters";
        }
    }
    EXPECT_EQ(later, "ab");
    // The first Backspace was seen by the poll before the loop, so only the second is counted.
    EXPECT_EQ(backspaces, 1);
}

TEST_F(InputTest, PointerEventsKeepTheirOrderWithinAFrame) {
    script->setTouchScreen(true);
    // The source's own finger ids, 1 and 2, become pointer ids 0 and 1, given out in the order the
    // fingers went down.
    Input::Inject(InputEvent::Finger(InputEventType::FingerDown, 1, {0, 0}));
    Input::Inject(InputEvent::Finger(InputEventType::FingerDown, 2, {5, 0}));
    Input::Inject(InputEvent::Finger(InputEventType::FingerMove, 1, {1, 0}));
    Input::Poll();
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, eng::PointerEventType::Down);
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].type, eng::PointerEventType::Move);
    EXPECT_EQ(events[2].pointerId, 0);
    // A stray move or release for a finger that never went down changes nothing.
    Input::Inject(InputEvent::Finger(InputEventType::FingerMove, 99, {1, 1}));
    Input::Inject(InputEvent::Finger(InputEventType::FingerUp, 98, {1, 1}));
    Input::Poll();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, BackgroundAndMinimiseRaisePauseOncePerChange) {
    std::vector<bool> pauses;
    int willBackground = 0;
    eng::AppEvents::OnApplicationPause().Add([&](bool p) { pauses.push_back(p); });
    eng::AppEvents::OnWillEnterBackground().Add([&] { ++willBackground; });
    // Being in the background and being minimised are separate reasons to pause. The first poll
    // sets both, the second lifts one and the third the other, so the callback runs just twice:
    // once with true, once with false.
    script->Send(InputEvent::App(InputEventType::WillEnterBackground))
        .SameFrame()
        .Send(InputEvent::App(InputEventType::DidEnterBackground))
        .SameFrame()
        .Send(InputEvent::App(InputEventType::WindowMinimized));
    script->Send(InputEvent::App(InputEventType::DidEnterForeground));
    script->Send(InputEvent::App(InputEventType::WindowRestored));
    Input::Poll();
    EXPECT_EQ(willBackground, 1);
    EXPECT_TRUE(eng::AppEvents::paused());
    Input::Poll();
    EXPECT_TRUE(eng::AppEvents::paused());  // still minimised
    Input::Poll();
    EXPECT_FALSE(eng::AppEvents::paused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, QuitIsRememberedAndAnnounced) {
    int quits = 0;
    eng::AppEvents::OnQuitRequested().Add([&] { ++quits; });
    // Injecting only queues the event; the flag and the callback follow in the poll.
    Input::Inject(InputEvent::App(InputEventType::QuitRequested));
    EXPECT_FALSE(eng::AppEvents::quitRequested());
    Input::Poll();
    EXPECT_TRUE(eng::AppEvents::quitRequested());
    EXPECT_EQ(quits, 1);
}

}  // namespace
