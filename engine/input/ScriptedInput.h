#pragma once
// An input source driven by a script of steps, for tests and the headless autoplay: press at a
// point, move to a point over N frames, release, wait, keys and app events. Each Poll plays the
// steps of one frame.
//
//   auto script = std::make_shared<ScriptedInput>();
//   script->Press({100, 400}).MoveTo({100, 600}, 10).Release();
//   Input::AddSource(script);
//
// A step takes one frame unless `SameFrame()` joins it to the previous step (two fingers going
// down together, say).
#include <deque>

#include "engine/core/Pool.h"
#include "engine/input/InputEvent.h"

namespace eng {

class ScriptedInput : public InputSource {
  public:
    ScriptedInput& Press(Vec2 point, int finger = 0);
    // Moves in `frames` equal steps (at least 1) from the finger's current point.
    ScriptedInput& MoveTo(Vec2 point, int frames = 1, int finger = 0);
    ScriptedInput& Release(int finger = 0);
    ScriptedInput& Cancel(int finger = 0);  // the system took the touch away
    // Press, move over `frames` frames, release.
    ScriptedInput& Drag(Vec2 from, Vec2 to, int frames, int finger = 0);
    // Press and release a frame later.
    ScriptedInput& Tap(Vec2 point, int finger = 0);

    ScriptedInput& MouseDown(Vec2 point, int button = 0);
    ScriptedInput& MouseMoveTo(Vec2 point, int frames = 1);
    ScriptedInput& MouseUp(int button = 0);
    ScriptedInput& Click(Vec2 point, int button = 0);
    ScriptedInput& Scroll(Vec2 amount);

    ScriptedInput& KeyDown(Key key);
    ScriptedInput& KeyUp(Key key);
    ScriptedInput& KeyTap(Key key);  // down, and up the next frame
    ScriptedInput& Type(std::string text);

    // Any event, e.g. InputEvent::App(InputEventType::WillEnterBackground).
    ScriptedInput& Send(InputEvent event);
    ScriptedInput& Wait(int frames = 1);
    // The next step happens in the same frame as the previous one.
    ScriptedInput& SameFrame();

    void Clear();
    bool Done() const { return steps_.empty(); }
    void setTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }

    void Pump(std::vector<InputEvent>& out) override;
    bool HasTouchScreen() const override { return touchScreen_; }

  private:
    enum class Kind { Event, MoveFinger, MoveMouse, Wait };
    struct Step {
        Kind kind = Kind::Event;
        InputEvent event;
        int finger = 0;
        Vec2 target;
        int frames = 1;
        bool sameFrame = false;  // runs in the frame of the previous step
        bool started = false;
        Vec2 from;
        int done = 0;
    };
    ScriptedInput& Add(Step step);
    Vec2& FingerPoint(int finger);

    std::deque<Step, pool::Allocator<Step>> steps_;  // recycled: a drag is scripted per turn
    bool joinNext_ = false;
    bool touchScreen_ = false;
    std::vector<std::pair<int, Vec2>> fingerPoints_;
    Vec2 mousePoint_;
};

}  // namespace eng
