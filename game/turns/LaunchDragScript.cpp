/*
 * Turns a drag vector into a scripted touch gesture. The world-space pull is first cut to its
 * useful length, then moved as a whole into the camera's view, and last converted to screen points
 * for the press, move and release.
 */
#include "game/turns/LaunchDragScript.h"

#include <algorithm>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/battle/ShipUnit.h"
#include "game/turns/TurnManager.h"

namespace game {

bool ScriptLaunchDrag(eng::ScriptedInput& script, const TurnManager& turns, eng::Vec2 dragVector,
                      int pullFrames) {
    const ShipUnit* ship = turns.CurrentActiveShip();
    const eng::Camera* camera = eng::Camera::main();
    if (!ship || !camera) return false;

    // Past this length the impulse is capped anyway.
    const float fullPull = turns.launchForceMultiplier > 0
                               ? turns.maxLaunchImpulse / turns.launchForceMultiplier
                               : dragVector.Magnitude();
    // A cap of 50 with a multiplier of 10 makes 5 units a full pull; the extra 0.1% keeps rounding
    // from leaving it just short.
    const eng::Vec2 pull = eng::Vec2::ClampMagnitude(dragVector, fullPull * 1.001f);

    // The finger goes down on the ship and pulls back from it, shifted into view if needed.
    const eng::Rect view = camera->worldRect();
    const float margin = 0.05f * std::min(view.width, view.height);
    eng::Vec2 start = ship->transform().position();
    eng::Vec2 end = start - pull;
    // For a view from 0 to 10 with margin 0.5, ends at 1 and -2 shift by 2.5.
    auto shiftInto = [&](float lo, float hi, float a, float b) {
        const float low = std::min(a, b), high = std::max(a, b);
        if (low < lo + margin) return lo + margin - low;
        if (high > hi - margin) return hi - margin - high;
        return 0.0f;
    };
    const eng::Vec2 shift{shiftInto(view.xMin(), view.xMax(), start.x, end.x),
                          shiftInto(view.yMin(), view.yMax(), start.y, end.y)};
    // One shift for both ends keeps the pull's length and direction.
    start += shift;
    end += shift;

    auto screen = [camera](eng::Vec2 world) {
        const eng::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return eng::Vec2{s.x, s.y};
    };
    script.Press(screen(start)).MoveTo(screen(end), std::max(1, pullFrames)).Release();
    return true;
}

}  // namespace game
