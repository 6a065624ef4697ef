#pragma once
// The 2D physics service: one world stepped by the frame loop in fixed steps (after the
// components' FixedUpdate), the layer collision matrix, and world queries.
//
// Contact and trigger hooks run after each step, never inside the solver, so hooks may destroy
// objects or change bodies freely. Per pair of colliders: Enter in the step they start touching,
// Stay in every later step while they touch (not while both bodies sleep), Exit in the step they
// part. A collider that is disabled or whose object is deactivated sends its exits after the next
// step; one that is destroyed sends them at once, while both sides still exist. Hooks go to every
// component of the receiving objects (disabled ones too, so they can react by enabling
// themselves), except components waiting for destruction.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

// One shape of a collider in world space, for debug drawing.
struct ColliderOutline {
    enum class Shape { Circle, Polygon, Segment };
    const Collider2D* collider = nullptr;
    Shape shape = Shape::Circle;
    Vec2 center;               // circles
    float radius = 0;          // circles; segment thickness
    std::vector<Vec2> points;  // polygon corners (closed loop) or the two segment ends
    bool isTrigger = false;
    bool isAwake = false;  // its body is moving (not asleep, not static)
};

class Physics2D {
  public:
    // Fresh world with default settings, stepped by the frame loop and told about destroyed
    // objects. Safe to call again (the runtime does at every start).
    static void Install();
    // Runs one step now: transforms to bodies, the solver, poses back, then the hooks.
    static void Simulate(float seconds);
    // One fixed step (Time::fixedDeltaTime()), as the frame loop runs it.
    static void Step();
    // Applies pending transform and collider changes to the world (queries do this themselves).
    static void SyncTransforms();

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);  // default zero: the sea is seen from above
    static int velocityIterations();
    static int positionIterations();
    static void setIterations(int velocity, int position);
    // Whether queries report triggers (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // --- layer collision matrix (all layers meet all layers by default) ---------------------
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);
    // Every layer but "Ignore Raycast".
    static uint32_t DefaultRaycastLayers();

    // --- queries (results ordered by collider creation, so runs repeat exactly) ---------------
    // Lists in recycled memory: the targeting and the weapons ask several times a turn.
    using Colliders = std::vector<Collider2D*, pool::Allocator<Collider2D*>>;
    static Colliders OverlapCircleAll(Vec2 point, float radius,
                                      uint32_t layerMask = DefaultRaycastLayers());
    static Collider2D* OverlapCircle(Vec2 point, float radius,
                                     uint32_t layerMask = DefaultRaycastLayers());
    // `size` is the full width and height; `angle` in degrees, counter-clockwise.
    static Colliders OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                   uint32_t layerMask = DefaultRaycastLayers());
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                  uint32_t layerMask = DefaultRaycastLayers());
    static Colliders OverlapPointAll(Vec2 point, uint32_t layerMask = DefaultRaycastLayers());
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = DefaultRaycastLayers());
    // Shapes the ray starts inside are not reported.
    static constexpr float kMaxRayDistance = 1.0e4f;
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                                uint32_t layerMask = DefaultRaycastLayers());
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kMaxRayDistance,
                                                uint32_t layerMask = DefaultRaycastLayers());
    static Vec2 ClosestPoint(Vec2 point, const Collider2D& collider);
    static Vec2 ClosestPoint(const Collider2D& collider, Vec2 point) {
        return ClosestPoint(point, collider);
    }

    // --- debug drawing ----------------------------------------------------------------------
    static bool debugDrawEnabled();
    static void setDebugDrawEnabled(bool enabled);
    // Calls `draw` for every shape in the simulation (the renderer's debug overlay).
    static void ForEachOutline(const std::function<void(const ColliderOutline&)>& draw);

    // --- counters (tests, profiling) --------------------------------------------------------
    static int BodyCount();  // simulated rigid bodies
    static int AwakeBodyCount();
    static int ColliderCount();  // simulated colliders
    static int TouchingPairCount();
    static int64_t StepCount();
};

}  // namespace eng
