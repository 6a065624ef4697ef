/*
 * Replays a launch in fixed steps, with the ship as a point and walls and hazards as boxes grown
 * by its half size. SetField loads the field, MotionOf reads the ship, and Predict combines both
 * into a path. HazardAreas holds the shared list of deadly colliders; SetField copies their boxes,
 * so later changes show only after it runs again. Predict writes to scratch vectors although it is
 * const, so one predictor can't serve two calls at the same time.
 */
#include "game/turns/LaunchPredictor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/turns/LimitBouncer.h"
#include "game/turns/ShipAI.h"

namespace game {

using eng::Bounds2D;
using eng::Vec2;

namespace {

// The most a body moves in one step (Box2D's translation limit).
constexpr float kMaxTranslation = 2.0f;

// The amount is added on each side, hence the doubling: a 4 by 1 box grown by (0.3, 0.5) becomes
// 4.6 by 2.
eng::Bounds2D Grown(const Bounds2D& box, Vec2 by) {
    return {box.center, box.size + by * 2.0f};
}

// First time in [0, 1] at which the point p + d * t enters `box`, with the face's outward normal.
// A point that starts inside does not enter.
bool Sweep(Vec2 p, Vec2 d, const Bounds2D& box, float& hitTime, Vec2& normal) {
    if (box.Contains(p)) return false;
    float enter = 0, leave = 1;
    Vec2 n;
    const float lo[2] = {box.min().x, box.min().y}, hi[2] = {box.max().x, box.max().y};
    const float from[2] = {p.x, p.y}, move[2] = {d.x, d.y};
    // Each axis gives the span of t inside the box's limits, and the point is in the box where the
    // spans overlap. From (0, 0) moving (2, 0) towards x 1 to 3, y -1 to 1, entry is at 0.5 with
    // normal (-1, 0).
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(move[axis]) < 1e-9f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - from[axis]) / move[axis];
        float t2 = (hi[axis] - from[axis]) / move[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            n = axis == 0 ? Vec2{move[0] > 0 ? -1.0f : 1.0f, 0}
                          : Vec2{0, move[1] > 0 ? -1.0f : 1.0f};
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // No axis was entered after time 0, as for a start exactly on a face, so there is no normal
    // and no hit.
    if (n == Vec2{}) return false;
    hitTime = enter;
    normal = n;
    return true;
}

}  // namespace

PredictedPath LaunchPredictor::Predict(Vec2 start, Vec2 impulse, const ShipMotion& motion) const {
    PredictedPath path;
    Predict(start, impulse, motion, path);
    return path;
}

void LaunchPredictor::Predict(Vec2 start, Vec2 impulse, const ShipMotion& motion,
                              PredictedPath& path) const {
    path.points.clear();
    path.bounces = 0;
    path.crossesHazard = false;
    path.hazardPoint = {};
    path.seconds = 0;
    path.points.push_back(start);
    path.rest = start;
    const float mass = motion.mass > 0 ? motion.mass : 1.0f;
    // With a step of 0.02 and damping 4 each step keeps 1 / 1.08, about 93%, of the speed.
    const float keep = 1.0f / (1.0f + step * std::max(0.0f, motion.linearDamping));
    std::vector<Bounds2D>& grownWalls = grownWalls_;
    std::vector<Bounds2D>& grownHazards = grownHazards_;
    grownWalls.clear();
    grownHazards.clear();
    for (const Wall& wall : walls) grownWalls.push_back(Grown(wall.area, motion.halfExtents));
    for (const Bounds2D& hazard : hazards) {
        grownHazards.push_back(
            Grown(hazard, motion.halfExtents + Vec2{hazardMargin, hazardMargin}));
    }
    auto noteHazard = [&](Vec2 from, Vec2 move) {
        if (path.crossesHazard) return;
        for (const Bounds2D& hazard : grownHazards) {
            float t = 0;
            Vec2 n;
            if (hazard.Contains(from) || Sweep(from, move, hazard, t, n)) {
                path.crossesHazard = true;
                path.hazardPoint = hazard.Contains(from) ? from : from + move * t;
                return;
            }
        }
    };

    Vec2 position = start;
    Vec2 velocity = impulse / mass;
    // A zero move tests the start itself, which counts even when the launch is too weak for a
    // single step.
    noteHazard(position, {});
    const int maxSteps = static_cast<int>(maxSeconds / step);
    for (int i = 0; i < maxSteps && velocity.Magnitude() >= restSpeed; ++i) {
        // Damping first, then the move, as the physics integrates.
        velocity *= keep;
        if (velocity.Magnitude() * step > kMaxTranslation)
            velocity = velocity.Normalized() * (kMaxTranslation / step);
        const Vec2 move = velocity * step;
        float firstHit = 2;
        Vec2 normal;
        const Wall* hitWall = nullptr;
        for (size_t w = 0; w < walls.size(); ++w) {
            float t = 0;
            Vec2 n;
            // Only the earliest wall is handled in a step; on a tie the one listed first wins.
            if (Sweep(position, move, grownWalls[w], t, n) && t < firstHit) {
                firstHit = t;
                normal = n;
                hitWall = &walls[w];
            }
        }
        Vec2 next = position + move;
        if (hitWall) {
            // Stopped at the wall for the rest of the step (sliding along it), then sent back out
            // with the mirror of the speed it came in with.
            const Vec2 contact = position + move * firstHit;
            // A move of (0.4, 0.2) that hits at 0.5 with normal (-1, 0) goes (0.2, 0.1) to the
            // wall, then (0, 0.1) along it.
            const Vec2 slide = move - normal * Vec2::Dot(move, normal);
            next = contact + slide * (1.0f - firstHit);
            const float speed = velocity.Magnitude();
            const Vec2 mirrored = velocity - normal * (2.0f * Vec2::Dot(velocity, normal));
            // Velocity (3, 4) against normal (-1, 0) leaves as (-1.5, 2) with bounce 0.5, and as
            // (0, 4) with bounce 0.
            velocity = hitWall->bounce > 0 ? mirrored.Normalized() * (speed * hitWall->bounce)
                                           : velocity - normal * Vec2::Dot(velocity, normal);
            ++path.bounces;
        }
        // Checked on the move after the wall has cut it, so the part of the step beyond the wall
        // can't count as crossing a hazard.
        noteHazard(position, next - position);
        position = next;
        path.points.push_back(position);
        path.seconds += step;
    }
    path.rest = position;
}

ShipMotion LaunchPredictor::MotionOf(const ShipAI& ship) {
    ShipMotion motion;
    if (const eng::Rigidbody2D* body = ship.Rigidbody()) {
        motion.mass = body->mass();
        motion.linearDamping = body->linearDamping();
    }
    // The capsule is preferred over whatever other collider the ship carries; a missing, disabled
    // or flat hull leaves the default half size.
    const eng::Collider2D* hull = ship.GetComponent<eng::CapsuleCollider2D>();
    if (!hull) hull = ship.GetComponent<eng::Collider2D>();
    if (hull && hull->enabled()) {
        const Vec2 half = hull->bounds().extents();
        if (half.x > 0 && half.y > 0) motion.halfExtents = half;
    }
    return motion;
}

LaunchPredictor LaunchPredictor::ForField(const std::vector<eng::Ref<eng::Collider2D>>& borders) {
    LaunchPredictor predictor;
    predictor.SetField(borders);
    return predictor;
}

void LaunchPredictor::SetField(const std::vector<eng::Ref<eng::Collider2D>>& borders) {
    walls.clear();
    for (const auto& border : borders) {
        const eng::Collider2D* collider = border.Get();
        if (!collider) continue;
        Wall wall;
        wall.area = collider->bounds();
        const auto* bouncer = collider->gameObject().GetComponent<LimitBouncer>();
        wall.bounce = bouncer ? bouncer->bounceMultiplier : 0.0f;
        walls.push_back(wall);
    }
    HazardAreas::All(hazards);
}

// --------------------------------------------------------------------------- hazard areas

namespace {

std::vector<eng::Ref<eng::Collider2D>>& Areas() {
    static std::vector<eng::Ref<eng::Collider2D>> areas;
    return areas;
}

}  // namespace

void HazardAreas::Register(eng::Collider2D* area) {
    if (!area) return;
    // Removing it first keeps one entry per area, however often it registers.
    Unregister(area);
    Areas().emplace_back(area);
}

void HazardAreas::Unregister(eng::Collider2D* area) {
    // Entries whose collider is gone are swept out along with the one asked for.
    std::erase_if(Areas(),
                  [area](const eng::Ref<eng::Collider2D>& a) { return !a || a.Get() == area; });
}

std::vector<eng::Bounds2D> HazardAreas::All() {
    std::vector<eng::Bounds2D> out;
    All(out);
    return out;
}

void HazardAreas::All(std::vector<eng::Bounds2D>& out) {
    out.clear();
    for (const auto& area : Areas()) {
        // A disabled area stays registered but is left out until it is enabled again.
        if (const eng::Collider2D* c = area.Get(); c && c->isActiveAndEnabled())
            out.push_back(c->bounds());
    }
}

}  // namespace game
