/*
 * Serves the static physics interface from the one PhysicsWorld: stepping, settings, scene
 * queries, debug outlines and counts. The overlap and ray queries check their input, call Sync,
 * and let Box2D gather fixtures, which are then filtered by layer and trigger setting. Since one
 * collider may own several fixtures, each query reduces its hits to one per collider: overlaps in
 * creation order, rays from nearest to farthest. The single-result variants take the first entry
 * of those lists. Install resets the world and connects it to the frame loop and to object
 * destruction.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using physics_detail::ColliderState;
using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::PhysicsWorld;
using physics_detail::StateOf;
using physics_detail::ToB2;

namespace {

PhysicsWorld& W() {
    return PhysicsWorld::Get();
}

bool ValidLayer(int layer, const char* where) {
    if (layer >= 0 && layer < Layers::kCount) return true;
    Log::Warning("Physics2D::{}: layer {} is out of range", where, layer);
    return false;
}

// The filter shared by the overlap, point and ray queries. A fixture without a collider state
// never passes, so callers may use StateOf on a passed fixture without another null check. Sensors
// pass only while queriesHitTriggers is set.
bool Passes(const b2Fixture* f, uint32_t mask) {
    const ColliderState* s = StateOf(f);
    if (!s || !(mask & LayerMask::Of(s->layer))) return false;
    return W().queriesHitTriggers || !f->IsSensor();
}

using HitList = std::vector<const ColliderState*, pool::Allocator<const ColliderState*>>;

// Sorting by creation number puts repeats next to each other, which std::unique needs, and makes
// the order independent of Box2D's tree. Hits numbered 7, 3, 7 come out as 3, 7. The caller's list
// is reordered and shortened in place.
Physics2D::Colliders Owners(HitList& hits) {
    std::sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    Physics2D::Colliders out;
    out.reserve(hits.size());
    for (auto* s : hits) out.push_back(s->owner);
    return out;
}

// Expects a shape already placed in world space, which is why the identity transform stands in for
// its body. The box query is only a coarse pass: Box2D's tree keeps enlarged boxes, so each
// candidate still needs the exact overlap test below.
Physics2D::Colliders OverlapShape(const b2Shape& shape, uint32_t mask) {
    PhysicsWorld& w = W();
    w.Sync();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    struct Candidates : b2QueryCallback {
        std::vector<b2Fixture*, pool::Allocator<b2Fixture*>> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            // True tells Box2D to go on; false would end the query at the first candidate.
            return true;
        }
    } candidates;
    w.world().QueryAABB(&candidates, box);
    HitList hits;
    for (b2Fixture* f : candidates.found) {
        if (!Passes(f, mask)) continue;
        // Child index 0 covers circles, polygons and edges, which have a single child each.
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            hits.push_back(StateOf(f));
    }
    return Owners(hits);
}

// Box2D's point test: a segment never contains a point, even a thickened one.
bool Contains(const b2Fixture& f, b2Vec2 p) {
    if (f.GetType() != b2Shape::e_edge) return f.TestPoint(p);
    auto* edge = static_cast<const b2EdgeShape*>(f.GetShape());
    // Box2D gives a plain edge this small skin radius, so a segment counts as thickened only above
    // it.
    if (edge->m_radius <= b2_polygonRadius) return false;
    const b2Transform& xf = f.GetBody()->GetTransform();
    b2Vec2 a = b2Mul(xf, edge->m_vertex1), b = b2Mul(xf, edge->m_vertex2);
    b2Vec2 ab = b - a;
    // Projects p onto the segment and clamps to its ends, which makes the tested area a capsule.
    // With a = (0,0), b = (4,0) and p = (5,1), t is 20/16, clamped to 1; the squared distance to
    // (4,0) is 2, so a radius of 1.5 (2.25 squared) contains p. The epsilon avoids dividing by
    // zero when both ends coincide.
    float t = b2Clamp(b2Dot(p - a, ab) / b2Max(b2Dot(ab, ab), b2_epsilon), 0.0f, 1.0f);
    return b2DistanceSquared(p, a + t * ab) <= edge->m_radius * edge->m_radius;
}

Collider2D* First(const Physics2D::Colliders& all) {
    return all.empty() ? nullptr : all.front();
}

}  // namespace

// May be called again: the static handles let it remove the earlier registrations first. Without
// that, a second call would leave two hooks, and the world would step twice in each PhysicsStep
// stage.
void Physics2D::Install() {
    static int hook = 0;
    static EventToken destroying = 0;
    W().Reset();
    if (hook) FrameLoop::RemoveHook(hook);
    hook =
        FrameLoop::AddHook(FrameStage::PhysicsStep, [] { W().Simulate(Time::fixedDeltaTime()); });
    if (destroying) World::OnObjectDestroying().Remove(destroying);
    destroying = World::OnObjectDestroying().Add([](GameObject& o) { W().OnObjectDestroying(o); });
}

void Physics2D::Simulate(float seconds) {
    W().Simulate(seconds);
}
// Does the same work as the installed hook, on demand and in addition to it.
void Physics2D::Step() {
    W().Simulate(Time::fixedDeltaTime());
}
void Physics2D::SyncTransforms() {
    W().Sync();
}

Vec2 Physics2D::gravity() {
    return W().gravity();
}

void Physics2D::setGravity(Vec2 gravity) {
    if (!Finite(gravity)) {
        Log::Warning("Physics2D::setGravity: ignored a gravity that is not finite");
        return;
    }
    W().setGravity(gravity);
}

int Physics2D::velocityIterations() {
    return W().velocityIterations;
}
int Physics2D::positionIterations() {
    return W().positionIterations;
}

// Counts below one are raised to one instead of being refused, so (0, -3) stores 1 and 1.
void Physics2D::setIterations(int velocity, int position) {
    W().velocityIterations = std::max(1, velocity);
    W().positionIterations = std::max(1, position);
}

bool Physics2D::queriesHitTriggers() {
    return W().queriesHitTriggers;
}
void Physics2D::setQueriesHitTriggers(bool hit) {
    W().queriesHitTriggers = hit;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision"))
        return;
    // The world records which layers collide, the opposite of `ignore`, hence the negation.
    W().setLayerPair(layerA, layerB, !ignore);
}

// A clear bit in layerA's mask means the pair is ignored: with mask 101 in binary, layer 1 is
// ignored and layer 2 is not. An invalid layer warns and reads as not ignored.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") ||
        !ValidLayer(layerB, "GetIgnoreLayerCollision"))
        return false;
    return !((W().collisionMask(layerA) >> layerB) & 1u);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer, "GetLayerCollisionMask") ? W().collisionMask(layer) : 0;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (ValidLayer(layer, "SetLayerCollisionMask")) W().setCollisionMask(layer, mask);
}

uint32_t Physics2D::DefaultRaycastLayers() {
    return LayerMask::kAll & ~LayerMask::Of(Layers::NameToLayer("Ignore Raycast"));
}

Physics2D::Colliders Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    if (!Finite(point) || !Finite(radius) || radius < 0) {
        Log::Warning("Physics2D::OverlapCircle: ignored a circle at ({}, {}) of radius {}", point.x,
                     point.y, radius);
        return {};
    }
    b2CircleShape circle;
    circle.m_p = ToB2(point);
    circle.m_radius = radius;
    return OverlapShape(circle, layerMask);
}

// Returns the match with the lowest creation number, not the one nearest the centre, and costs as
// much as the full query.
Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    return First(OverlapCircleAll(point, radius, layerMask));
}

Physics2D::Colliders Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                              uint32_t layerMask) {
    if (!Finite(point) || !Finite(size) || !Finite(angle)) {
        Log::Warning("Physics2D::OverlapBox: ignored a box that is not finite");
        return {};
    }
    // A box of no width still finds what lies along its length.
    constexpr float kThinnest = 1e-4f;
    b2PolygonShape box;
    // SetAsBox takes half extents and radians. A size of (2, -4) gives halves of 1 and 2, as the
    // sign is dropped.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kThinnest),
                 std::max(std::fabs(size.y) * 0.5f, kThinnest), ToB2(point), angle * kDeg2Rad);
    // Box2D gives polygons a small skin radius; clearing it keeps the query from reaching past the
    // requested box.
    box.m_radius = 0;
    return OverlapShape(box, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    return First(OverlapBoxAll(point, size, angle, layerMask));
}

Physics2D::Colliders Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    if (!Finite(point)) {
        Log::Warning("Physics2D::OverlapPoint: ignored a point that is not finite");
        return {};
    }
    PhysicsWorld& w = W();
    w.Sync();
    struct Hits : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        HitList hits;
        bool ReportFixture(b2Fixture* f) override {
            // Tested directly in the callback. Several fixtures of one collider may contain the
            // point, and Owners merges them afterwards.
            if (Passes(f, mask) && Contains(*f, p)) hits.push_back(StateOf(f));
            return true;
        }
    } query;
    query.p = ToB2(point);
    query.mask = layerMask;
    b2AABB box;
    box.lowerBound = box.upperBound = query.p;
    w.world().QueryAABB(&query, box);
    return Owners(query.hits);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    return First(OverlapPointAll(point, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Warning("Physics2D::Raycast: ignored a ray that is not finite");
        return {};
    }
    float length = direction.Magnitude();
    // An infinite distance is allowed and cut here, so the end point stays finite. NaN had to be
    // refused earlier because std::min would have passed it through.
    distance = std::min(distance, kMaxRayDistance);
    if (length < 1e-6f || distance <= 0) return {};
    PhysicsWorld& w = W();
    w.Sync();
    // The direction need not be unit length: (3,4) with distance 10 has length 5, so it is scaled
    // by 2 and the ray ends at origin + (6,8).
    Vec2 end = origin + direction * (distance / length);
    struct Hits : b2RayCastCallback {
        uint32_t mask;
        std::vector<std::pair<float, RaycastHit2D>> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            // Minus one makes Box2D ignore this fixture and leave the ray at its present length.
            if (!Passes(f, mask)) return -1;
            RaycastHit2D hit;
            hit.collider = StateOf(f)->owner;
            hit.point = FromB2(p);
            hit.normal = FromB2(n);
            hit.fraction = fraction;
            hits.push_back({fraction, hit});
            // One keeps the ray at full length so farther fixtures are reported too; returning
            // `fraction` would clip it at this hit.
            return 1;
        }
    } query;
    query.mask = layerMask;
    w.world().RayCast(&query, ToB2(origin), ToB2(end));
    // Box2D reports hits in no useful order. Equal fractions fall back to creation number so ties
    // always resolve the same way.
    std::sort(query.hits.begin(), query.hits.end(), [](auto& a, auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return physics_detail::Access::Of(*a.second.collider).seq <
               physics_detail::Access::Of(*b.second.collider).seq;
    });
    std::vector<RaycastHit2D> out;
    for (auto& [fraction, hit] : query.hits) {
        // A collider made of several shapes is reported once, where the ray first meets it.
        const Collider2D* collider = hit.collider;
        // The hits are sorted by now, so the entry already kept for a collider is its nearest one.
        bool seen = std::any_of(out.begin(), out.end(), [collider](const RaycastHit2D& h) {
            return h.collider == collider;
        });
        if (seen) continue;
        // The fraction runs along the cut distance: 0.25 of a ray of 10 is 2.5.
        hit.distance = fraction * distance;
        hit.rigidbody = hit.collider->attachedRigidbody();
        out.push_back(hit);
    }
    return out;
}

// Gathers and sorts all hits to return the nearest; a miss gives a default RaycastHit2D.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D& collider) {
    return collider.ClosestPoint(point);
}

bool Physics2D::debugDrawEnabled() {
    return W().debugDraw;
}
void Physics2D::setDebugDrawEnabled(bool enabled) {
    W().debugDraw = enabled;
}

// Does not call Sync, so outlines show the transforms Box2D holds at the moment.
void Physics2D::ForEachOutline(const std::function<void(const ColliderOutline&)>& draw) {
    if (!draw) return;
    // Copied first: the callback may change the scene.
    std::vector<ColliderOutline> outlines;
    for (Collider2D* c : W().colliders()) {
        for (b2Fixture* f : physics_detail::Access::Of(*c).fixtures) {
            const b2Body* body = f->GetBody();
            const b2Transform& xf = body->GetTransform();
            ColliderOutline o;
            o.collider = c;
            o.isTrigger = f->IsSensor();
            // A static body is shown as not awake whatever its Box2D flag says.
            o.isAwake = body->GetType() != b2_staticBody && body->IsAwake();
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* circle = static_cast<const b2CircleShape*>(shape);
                    o.shape = ColliderOutline::Shape::Circle;
                    o.center = FromB2(b2Mul(xf, circle->m_p));
                    o.radius = circle->m_radius;
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* poly = static_cast<const b2PolygonShape*>(shape);
                    o.shape = ColliderOutline::Shape::Polygon;
                    for (int i = 0; i < poly->m_count; ++i)
                        o.points.push_back(FromB2(b2Mul(xf, poly->m_vertices[i])));
                    break;
                }
                case b2Shape::e_edge: {
                    auto* edge = static_cast<const b2EdgeShape*>(shape);
                    o.shape = ColliderOutline::Shape::Segment;
                    o.points = {FromB2(b2Mul(xf, edge->m_vertex1)),
                                FromB2(b2Mul(xf, edge->m_vertex2))};
                    o.radius = edge->m_radius;
                    break;
                }
                default:
                    // Moves on to the next fixture; a `break` would leave only the switch and add
                    // an outline without a shape.
                    continue;
            }
            outlines.push_back(std::move(o));
        }
    }
    for (const ColliderOutline& o : outlines) draw(o);
}

int Physics2D::BodyCount() {
    return static_cast<int>(W().bodies().size());
}

int Physics2D::AwakeBodyCount() {
    int n = 0;
    for (Rigidbody2D* rb : W().bodies()) n += rb->IsAwake() ? 1 : 0;
    return n;
}

// Counts only simulated colliders, while BodyCount counts every body in the world's list.
int Physics2D::ColliderCount() {
    int n = 0;
    for (Collider2D* c : W().colliders()) n += c->simulated() ? 1 : 0;
    return n;
}

// Pairs whose last contact has ended but whose exit is not yet delivered are left out.
int Physics2D::TouchingPairCount() {
    return W().contacts().TouchingPairCount();
}
int64_t Physics2D::StepCount() {
    return W().stepCount();
}

}  // namespace eng
