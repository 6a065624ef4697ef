#pragma once
// Where a launched ship comes to rest: the launch replayed step by step with the physics' own
// fixed step and linear damping, bouncing off the field's walls as they bounce ships, and noting
// whether the path crosses a deadly area (a cliff edge). Other ships and rocks are not foreseen.
// The computer uses it to keep its launches off the cliffs, the player's drag to draw its path.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds2D.h"

namespace eng {
class Collider2D;
}

namespace game {

class ShipAI;

// How a ship moves: its body's mass and damping, and its hull's half size (axis-aligned; ship
// bodies never turn).
struct ShipMotion {
    float mass = 1.0f;
    float linearDamping = 4.0f;
    eng::Vec2 halfExtents{0.3f, 0.5f};
};

struct PredictedPath {
    std::vector<eng::Vec2> points;  // the ship's centre after each step, the start first
    eng::Vec2 rest;
    int bounces = 0;
    bool crossesHazard = false;
    eng::Vec2 hazardPoint;  // where the hull first reaches a deadly area
    float seconds = 0;      // until the ship is at rest
};

class LaunchPredictor {
  public:
    struct Wall {
        eng::Bounds2D area;
        float bounce = 1.0f;  // speed kept by the mirror bounce; 0: the ship stops against it
    };
    std::vector<Wall> walls;
    std::vector<eng::Bounds2D> hazards;
    float hazardMargin = 0.1f;  // hazards count this much larger: other ships jostle a path
    float step = 0.02f;         // the physics' fixed step
    float restSpeed = 0.02f;    // slower than this counts as at rest
    float maxSeconds = 12.0f;

    PredictedPath Predict(eng::Vec2 start, eng::Vec2 impulse, const ShipMotion& motion) const;
    // The same into `path`, reusing its storage and this predictor's (no allocation once warm:
    // the drag preview predicts every frame).
    void Predict(eng::Vec2 start, eng::Vec2 impulse, const ShipMotion& motion,
                 PredictedPath& path) const;

    // Mass, damping and hull size of a ship on the water.
    static ShipMotion MotionOf(const ShipAI& ship);
    // The walls (their bounce read from a LimitBouncer on the wall, none: a dead stop) and every
    // registered deadly area.
    static LaunchPredictor ForField(const std::vector<eng::Ref<eng::Collider2D>>& borders);
    // Refills this predictor's walls and hazards so, keeping their storage.
    void SetField(const std::vector<eng::Ref<eng::Collider2D>>& borders);

  private:
    mutable std::vector<eng::Bounds2D> grownWalls_, grownHazards_;
};

// The map's deadly areas (cliff edges register their trigger areas while they exist).
class HazardAreas {
  public:
    static void Register(eng::Collider2D* area);
    static void Unregister(eng::Collider2D* area);
    static std::vector<eng::Bounds2D> All();
    static void All(std::vector<eng::Bounds2D>& out);  // into `out`, replacing what it held
};

}  // namespace game
