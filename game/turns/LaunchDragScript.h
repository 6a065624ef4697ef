#pragma once
// Plays a launch as a finger would: queues a press, a pull and a release on a scripted input
// source, so the turn system reads it through its ordinary touch handling (drag line, heading,
// dead zone, sounds, hints) and launches the active ship with the given drag vector. For the
// headless autoplay and tests.
#include "engine/core/Math.h"

namespace eng {
class ScriptedInput;
}

namespace game {

class TurnManager;

// Queues the drag for the turn system's active ship. The pull is shortened to the length that
// already gives the largest impulse (same launch), and the touch is placed where the whole pull
// fits on the screen. Returns false (nothing queued) without an active ship or a camera.
bool ScriptLaunchDrag(eng::ScriptedInput& script, const TurnManager& turns, eng::Vec2 dragVector,
                      int pullFrames = 20);

}  // namespace game
