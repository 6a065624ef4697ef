/*
 * Plays a prepared script of input back as engine events, one frame per Pump call. The builder
 * calls only append steps to a queue through Add, and Pump takes them off the front. Moves and
 * releases are queued without a starting or current position. Pump supplies it during playback
 * from the last known finger and mouse points, which it updates as it goes, so a step's outcome
 * depends on the steps played before it.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace eng {

// Uses up the pending SameFrame flag, so the flag joins one step only. In SameFrame().Tap(p) the
// press joins the previous step, and the release still takes a frame of its own.
ScriptedInput& ScriptedInput::Add(Step step) {
    step.sameFrame = joinNext_;
    joinNext_ = false;
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedInput& ScriptedInput::Press(Vec2 point, int finger) {
    Step s;
    s.event = InputEvent::Finger(InputEventType::FingerDown, finger, point);
    return Add(s);
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 point, int frames, int finger) {
    Step s;
    s.kind = Kind::MoveFinger;
    s.finger = finger;
    s.target = point;
    // At least 1, because Pump divides by the frame count.
    s.frames = std::max(1, frames);
    return Add(s);
}

ScriptedInput& ScriptedInput::Release(int finger) {
    Step s;
    s.kind = Kind::Event;
    s.finger = finger;
    // The empty position is a placeholder that Pump replaces with the finger's current point.
    s.event = InputEvent::Finger(InputEventType::FingerUp, finger, {});
    return Add(s);
}

ScriptedInput& ScriptedInput::Cancel(int finger) {
    Step s;
    s.finger = finger;
    s.event = InputEvent::Finger(InputEventType::FingerCancel, finger, {});
    return Add(s);
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames, int finger) {
    return Press(from, finger).MoveTo(to, frames, finger).Release(finger);
}

ScriptedInput& ScriptedInput::Tap(Vec2 point, int finger) {
    return Press(point, finger).Release(finger);
}

ScriptedInput& ScriptedInput::MouseDown(Vec2 point, int button) {
    Step s;
    s.event = InputEvent::Mouse(InputEventType::MouseDown, button, point);
    return Add(s);
}

ScriptedInput& ScriptedInput::MouseMoveTo(Vec2 point, int frames) {
    Step s;
    s.kind = Kind::MoveMouse;
    s.target = point;
    s.frames = std::max(1, frames);
    return Add(s);
}

ScriptedInput& ScriptedInput::MouseUp(int button) {
    Step s;
    s.event = InputEvent::Mouse(InputEventType::MouseUp, button, {});
    s.finger = -1;  // position filled in from the mouse's current point
    return Add(s);
}

ScriptedInput& ScriptedInput::Click(Vec2 point, int button) {
    return MouseDown(point, button).MouseUp(button);
}

ScriptedInput& ScriptedInput::Scroll(Vec2 amount) {
    Step s;
    // The scroll amount travels in the event's position, and Pump passes it on without touching
    // mousePoint_.
    s.event = InputEvent::Mouse(InputEventType::MouseWheel, 0, amount);
    return Add(s);
}

ScriptedInput& ScriptedInput::KeyDown(Key key) {
    Step s;
    s.event = InputEvent::KeyEvent(InputEventType::KeyDown, key);
    return Add(s);
}

ScriptedInput& ScriptedInput::KeyUp(Key key) {
    Step s;
    s.event = InputEvent::KeyEvent(InputEventType::KeyUp, key);
    return Add(s);
}

ScriptedInput& ScriptedInput::KeyTap(Key key) {
    return KeyDown(key).KeyUp(key);
}

ScriptedInput& ScriptedInput::Type(std::string text) {
    Step s;
    s.event = InputEvent::TextEvent(std::move(text));
    return Add(s);
}

ScriptedInput& ScriptedInput::Send(InputEvent event) {
    Step s;
    s.event = std::move(event);
    return Add(s);
}

// Wait(3) uses up three Pump calls without an event, and the following step plays in the fourth,
// or in the third if it was joined with SameFrame.
ScriptedInput& ScriptedInput::Wait(int frames) {
    Step s;
    s.kind = Kind::Wait;
    s.frames = std::max(1, frames);
    return Add(s);
}

ScriptedInput& ScriptedInput::SameFrame() {
    joinNext_ = true;
    return *this;
}

// The finger and mouse points are kept, so a move scripted after this starts where the last
// playback left off.
void ScriptedInput::Clear() {
    steps_.clear();
    joinNext_ = false;
}

// Adds a zero point for a finger not seen before. The reference is good only until the next call,
// which may grow the vector.
Vec2& ScriptedInput::FingerPoint(int finger) {
    for (auto& [id, point] : fingerPoints_) {
        if (id == finger) return point;
    }
    fingerPoints_.push_back({finger, Vec2{}});
    return fingerPoints_.back().second;
}

void ScriptedInput::Pump(std::vector<InputEvent>& out) {
    bool first = true;
    while (!steps_.empty()) {
        Step& step = steps_.front();
        // The first step of a call plays whatever its flag says, so SameFrame on the very first
        // step changes nothing.
        if (!first && !step.sameFrame) return;  // belongs to a later frame
        first = false;
        switch (step.kind) {
            case Kind::Event: {
                InputEvent e = step.event;
                switch (e.type) {
                    case InputEventType::FingerDown:
                        FingerPoint(static_cast<int>(e.id)) = e.position;
                        break;
                    case InputEventType::FingerUp:
                    case InputEventType::FingerCancel:
                        e.position = FingerPoint(static_cast<int>(e.id));
                        break;
                    case InputEventType::MouseDown:
                        mousePoint_ = e.position;
                        break;
                    case InputEventType::MouseUp:
                        e.position = mousePoint_;
                        break;
                    default:
                        break;
                }
                out.push_back(std::move(e));
                steps_.pop_front();
                // Skips the frame count check below: the step has been popped and its reference is
                // no longer valid.
                continue;
            }
            case Kind::MoveFinger:
            case Kind::MoveMouse: {
                bool mouse = step.kind == Kind::MoveMouse;
                Vec2& point = mouse ? mousePoint_ : FingerPoint(step.finger);
                // The start is read when the move first plays, not when it was scripted, since
                // earlier steps may still shift the point.
                if (!step.started) {
                    step.started = true;
                    step.from = point;
                }
                ++step.done;
                float t = static_cast<float>(step.done) / static_cast<float>(step.frames);
                // From x 100 to 200 in 4 frames gives 125, 150, 175 and 200. The last frame takes
                // the target itself, so no rounding error is left over.
                point =
                    step.done >= step.frames ? step.target : Vec2::Lerp(step.from, step.target, t);
                out.push_back(
                    mouse ? InputEvent::Mouse(InputEventType::MouseMove, 0, point)
                          : InputEvent::Finger(InputEventType::FingerMove, step.finger, point));
                break;
            }
            case Kind::Wait:
                ++step.done;
                break;
        }
        // An unfinished step ends the frame even if the next one is joined to it. After a 10-frame
        // move, a joined release therefore plays together with the tenth move.
        if (step.done < step.frames) return;  // more frames to go
        steps_.pop_front();
    }
}

}  // namespace eng
