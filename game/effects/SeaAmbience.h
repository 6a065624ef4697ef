#pragma once
// Building blocks of a scene's living water: foam streaks that scroll across it and floating
// decorations that drift and bob, in the world (sprites) or in the UI (pictures), plus the push
// an impact gives the decorations around it.
#include <string>

#include "engine/core/Math.h"
#include "game/effects/CartoonFoamTopFlow.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class RubberDuckIdle;

// A strip of two segments, each a picture tiled to `width` world units at `at` (the strip's
// centre), drawn at `order`.
CartoonFoamTopFlow* AddWorldFoam(eng::Transform& parent, const std::string& name,
                                 const std::string& picture, eng::Vec3 at, float width,
                                 CartoonFoamTopFlow::Direction direction, float cycleSeconds,
                                 int order);
// A decoration sprite that drifts about `at`.
RubberDuckIdle* AddWorldDecoration(eng::Transform& parent, const std::string& name,
                                   const std::string& picture, eng::Vec3 at, float scale,
                                   float degrees, int order);

// The UI's kind: each segment is `tiles` copies of the picture side by side, `height` canvas
// units high, its centre `y` from the parent's middle.
CartoonFoamTopFlow* AddUiFoam(eng::RectTransform& parent, const std::string& name,
                              const std::string& picture, float y, float height, int tiles,
                              CartoonFoamTopFlow::Direction direction, float cycleSeconds);
// A decoration picture of `size` whose centre sits `at` from the parent's middle; drift and
// nudge distances are in canvas units.
RubberDuckIdle* AddUiDecoration(eng::RectTransform& parent, const std::string& name,
                                const std::string& picture, eng::Vec2 at, eng::Vec2 size,
                                float degrees);

// The push a decoration at `decoration` gets from an impact of `strength` at `impact`: away from
// it, falling off linearly to nothing at `radius`.
eng::Vec2 NudgeImpulse(eng::Vec2 decoration, eng::Vec2 impact, float strength, float radius);
// Nudges every world decoration (not the UI's) within `radius` of `impact`; returns how many.
// None where frames are not drawn (decorations stand still there).
int NudgeDecorationsAround(eng::Vec2 impact, float strength, float radius);

}  // namespace game
