// Collider shapes: bounds and closest points, shapes too small to simulate, which body a collider
// belongs to as bodies come and go, and the debug outlines.
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::HookLog;
using physics_test::PhysicsTest;

namespace {

// Checks colliders against results worked out by hand, from pure geometry up to their place in the
// simulation. Two parameterised suites share one pattern: a case's make function builds a collider
// on a fresh object, and the test body compares it with the figures in the case or steps the world
// and then applies the case's repair. The remaining tests follow colliders through changes of
// body, sleep and debug drawing. Several queries run straight after an edit with no step between,
// so they also require that pending changes are seen at once.
struct GeometryCase {
    const char* name;
    std::function<Collider2D*(GameObject&)> make;
    Bounds2D bounds;
    // The probe has to lie outside the shape, because the test also expects OverlapPoint to be
    // false there.
    Vec2 probe, closest;  // outside point and its nearest point on the shape
    Vec2 inside;
};

class GeometryTest : public PhysicsTest, public ::testing::WithParamInterface<GeometryCase> {};

// The tolerance of 0.002 leaves room for rounding in scaled, rotated and curved shapes; the label
// tells which of the four comparisons failed.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
}

TEST_P(GeometryTest, BoundsAndClosestPointFollowTheShape) {
    const GeometryCase& c = GetParam();
    GameObject* go = GameObject::Create(c.name);
    Collider2D* collider = c.make(*go);
    Bounds2D b = collider->bounds();
    ExpectNear(b.center, c.bounds.center, "bounds centre");
    ExpectNear(b.size, c.bounds.size, "bounds size");
    ExpectNear(collider->ClosestPoint(c.probe), c.closest, "closest point");
    // A point inside the shape is its own closest point; it is not pushed out to the outline.
    ExpectNear(Physics2D::ClosestPoint(c.inside, *collider), c.inside, "inside point");
    EXPECT_TRUE(collider->OverlapPoint(c.inside));
    EXPECT_FALSE(collider->OverlapPoint(c.probe));
    // The simulated shape agrees with the geometry.
    EXPECT_EQ(Physics2D::OverlapPoint(c.inside), collider);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeometryTest,
    ::testing::Values(GeometryCase{"ScaledCircleWithOffset",
                                   [](GameObject& go) {
                                       go.transform().setPosition({2, 2, 0});
                                       // The offset scales with the object: 2 + 1 * 2 puts the
                                       // centre at x = 4. The circle stays round and takes the
                                       // larger scale, so the unset radius of 0.5 becomes 1 and
                                       // the bounds are 2 by 2.
                                       go.transform().setLocalScale({2, 1, 1});
                                       auto* c = go.AddComponent<CircleCollider2D>();
                                       c->setOffset({1, 0});
                                       return c;
                                   },
                                   {{4, 2}, {2, 2}},
                                   {4, 10},
                                   {4, 3},
                                   {4.5f, 2.5f}},
                      GeometryCase{"RotatedBox",
                                   [](GameObject& go) {
                                       // The quarter turn swaps the 2 by 1 box to 1 by 2. The
                                       // inside point (0.4, 0.9) would miss an unrotated box,
                                       // whose half height is 0.5.
                                       go.transform().setEulerAngles({0, 0, 90});
                                       auto* c = go.AddComponent<BoxCollider2D>();
                                       c->setSize({2, 1});
                                       return c;
                                   },
                                   {{0, 0}, {1, 2}},
                                   {5, 0},
                                   {0.5f, 0},
                                   {0.4f, 0.9f}},
                      GeometryCase{"VerticalCapsule",
                                   [](GameObject& go) {
                                       go.transform().setPosition({-3, 0, 0});
                                       auto* c = go.AddComponent<CapsuleCollider2D>();
                                       // The height of 3 includes the round ends, so the tip is at
                                       // y = 1.5. No direction is set, so this case also pins the
                                       // vertical default.
                                       c->setSize({1, 3});
                                       return c;
                                   },
                                   {{-3, 0}, {1, 3}},
                                   {-3, 5},
                                   {-3, 1.5f},
                                   {-3, 1.4f}},
                      GeometryCase{"HorizontalCapsule",
                                   [](GameObject& go) {
                                       auto* c = go.AddComponent<CapsuleCollider2D>();
                                       c->setSize({4, 1});
                                       // The ends have radius 0.5 and centres at x = -1.5 and 1.5;
                                       // the inside point (1.9, 0) lies in the right-hand cap, 0.4
                                       // from its centre.
                                       c->setDirection(CapsuleDirection2D::Horizontal);
                                       return c;
                                   },
                                   {{0, 0}, {4, 1}},
                                   {-4, 0},
                                   {-2, 0},
                                   {1.9f, 0}},
                      GeometryCase{
                          "ConcavePolygon",
                          [](GameObject& go) {
                              auto* c = go.AddComponent<PolygonCollider2D>();
                              // An L shape. The probe (1.5, 1.2) is 0.2 above the lower arm and
                              // 0.5 from the upright, so the lower arm wins. A convex hull would
                              // contain the probe, so this fails if the notch gets filled in.
                              c->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
                              return c;
                          },
                          // The notch at (1.5, 1.5) is outside; its nearest points are 0.5 away.
                          {{1, 1}, {2, 2}},
                          {1.5f, 1.2f},
                          {1.5f, 1},
                          {0.5f, 1.5f}},
                      GeometryCase{"ThickEdge",
                                   [](GameObject& go) {
                                       auto* c = go.AddComponent<EdgeCollider2D>();
                                       c->setPoints({{0, 0}, {4, 0}, {4, 4}});
                                       // The radius thickens the line on both sides: the bounds
                                       // grow from 4 to 4.5, and (4.1, 2) counts as inside because
                                       // it is 0.1 from the upright segment.
                                       c->setEdgeRadius(0.25f);
                                       return c;
                                   },
                                   {{2, 2}, {4.5f, 4.5f}},
                                   {2, -3},
                                   {2, -0.25f},
                                   {4.1f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadShapeCase {
    const char* name;
    std::function<Collider2D*(GameObject&)> make;
    // Each fix casts to the concrete type without a check, so it has to match the collider its
    // make function adds.
    std::function<void(Collider2D&)> fix;
};

class BadShapeTest : public PhysicsTest, public ::testing::WithParamInterface<BadShapeCase> {};

TEST_P(BadShapeTest, IsLeftOutWithOneWarningUntilFixed) {
    const BadShapeCase& c = GetParam();
    LogCapture log;
    // The name is part of the warning text looked for below.
    GameObject* go = GameObject::Create("rock");
    go->AddComponent<Rigidbody2D>();
    Collider2D* collider = c.make(*go);
    GameObject* ship = Ball("ship", {-3, 0}, {5, 0});
    RunSteps(10);
    EXPECT_FALSE(collider->simulated());
    EXPECT_EQ(Physics2D::ColliderCount(), 1);  // the ship only
    std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
    // One warning for ten steps: it is given when the shape is found bad, not repeated on each
    // step.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("on 'rock' is left out of the simulation"), std::string::npos);
    // At 5 units/s and 0.02 s a step, ten steps carry the ship 1 unit, from -3 to about -2.
    EXPECT_GT(ship->transform().position().x, -2.1f);  // the world went on stepping

    c.fix(*collider);
    RunSteps(1);
    EXPECT_TRUE(collider->simulated());
    // Still the first warning only; the repair adds none.
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapeTest,
    ::testing::Values(
        BadShapeCase{"ZeroRadius",
                     [](GameObject& go) {
                         auto* c = go.AddComponent<CircleCollider2D>();
                         c->setRadius(0);
                         return c;
                     },
                     [](Collider2D& c) { static_cast<CircleCollider2D&>(c).setRadius(1); }},
        BadShapeCase{"FlatBox",
                     [](GameObject& go) {
                         auto* c = go.AddComponent<BoxCollider2D>();
                         // One zero side is enough to leave the box without area.
                         c->setSize({0, 1});
                         return c;
                     },
                     [](Collider2D& c) {
                         static_cast<BoxCollider2D&>(c).setSize({1, 1});
                     }},
        BadShapeCase{"EmptyCapsule",
                     [](GameObject& go) {
                         auto* c = go.AddComponent<CapsuleCollider2D>();
                         c->setSize({0, 0});
                         return c;
                     },
                     [](Collider2D& c) {
                         static_cast<CapsuleCollider2D&>(c).setSize({1, 2});
                     }},
        BadShapeCase{"CollinearPolygon",
                     [](GameObject& go) {
                         auto* c = go.AddComponent<PolygonCollider2D>();
                         // Three points on one line enclose no area; the fix moves the last one
                         // off the line.
                         c->setPoints({{0, 0}, {1, 0}, {2, 0}});
                         return c;
                     },
                     [](Collider2D& c) {
                         static_cast<PolygonCollider2D&>(c).setPoints({{0, 0}, {1, 0}, {0, 1}});
                     }},
        BadShapeCase{"EdgeOfOnePoint",
                     [](GameObject& go) {
                         auto* c = go.AddComponent<EdgeCollider2D>();
                         // Two points in the same place count as one and leave no segment.
                         c->setPoints({{1, 1}, {1, 1}});
                         return c;
                     },
                     [](Collider2D& c) {
                         static_cast<EdgeCollider2D&>(c).setPoints({{1, 1}, {2, 1}});
                     }},
        BadShapeCase{"ScaledToNothing",
                     [](GameObject& go) {
                         // The circle itself is sound here and only the scale flattens it. The fix
                         // touches the transform alone, so a change of scale has to rebuild the
                         // shape without any call on the collider.
                         go.transform().setLocalScale({0, 0, 1});
                         return go.AddComponent<CircleCollider2D>();
                     },
                     [](Collider2D& c) {
                         c.transform().setLocalScale({1, 1, 1});
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersFollowTheNearestBodyAsBodiesComeAndGo) {
    // A collider made first is static until a body arrives on its object.
    GameObject* ship = GameObject::Create("ship");
    auto* hull = ship->AddComponent<CircleCollider2D>();
    RunSteps(1);
    EXPECT_EQ(hull->attachedRigidbody(), nullptr);
    auto* rb = ship->AddComponent<Rigidbody2D>();
    // The attachment changes as soon as the body is added, with no step between.
    EXPECT_EQ(hull->attachedRigidbody(), rb);
    rb->setVelocity({0, 5});
    RunSteps(10);
    // Ten steps of 0.02 s at 5 units/s make 1 unit.
    EXPECT_NEAR(hull->bounds().center.y, 1.0f, 1e-3f);
    EXPECT_EQ(rb->GetAttachedColliders(), std::vector<Collider2D*>{hull});

    // A child's collider moved by code relative to the body is rebuilt where it now is.
    GameObject* mast = GameObject::Create("mast", &ship->transform());
    auto* mastBox = mast->AddComponent<BoxCollider2D>();
    mastBox->setSize({0.2f, 0.2f});
    // Moved after the box was added, so a shape kept from the time of creation would still sit on
    // the ship's centre.
    mast->transform().setLocalPosition({2, 0, 0});
    Vec2 shipAt = ship->transform().position();
    EXPECT_EQ(Physics2D::OverlapPoint(shipAt + Vec2{2, 0}), mastBox);
    EXPECT_EQ(mastBox->attachedRigidbody(), rb);

    // The body goes: its colliders stay, static, where they were.
    World::Destroy(rb);
    runtime.Step();
    // Read again, since the ship may have moved in the step that carried out the destruction.
    shipAt = ship->transform().position();
    EXPECT_EQ(hull->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint(shipAt), hull);
    EXPECT_EQ(Physics2D::OverlapPoint(shipAt + Vec2{2, 0}), mastBox);
}

TEST_F(PhysicsTest, StaticColliderMovedOntoASleepingBodyWakesIt) {
    GameObject* ship = Ball("ship", {0, 0});
    GameObject* cliff = Box("cliff", {5, 0}, {1, 1}, true);
    auto* log = ship->AddComponent<HookLog>();
    // The ship must be asleep before the cliff moves, or the test would prove nothing about
    // waking.
    ASSERT_TRUE(runtime.RunUntil([&] { return !Body(ship).IsAwake(); }, 3.0));
    // The cliff now spans x from 0 to 1, with its left side on the ship's centre. Neither object
    // moves by itself, so the enter can come only from this edit.
    cliff->transform().setPosition({0.5f, 0, 0});
    RunSteps(2);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
}

TEST_F(PhysicsTest, DebugOutlinesShowEachShapeInWorldSpace) {
    GameObject* ship = GameObject::Create("ship");
    ship->transform().setPosition({10, 0, 0});
    ship->AddComponent<Rigidbody2D>();
    ship->AddComponent<CapsuleCollider2D>()->setSize({1, 3});
    Box("area", {0, 5}, {2, 2}, true);
    // Brings the shapes up to date with the transforms without a step, so nothing has moved when
    // the outlines are read.
    Physics2D::SyncTransforms();
    std::vector<ColliderOutline> outlines;
    Physics2D::ForEachOutline([&](const ColliderOutline& o) { outlines.push_back(o); });
    ASSERT_EQ(outlines.size(), 4u);  // capsule: two end circles and the middle box; the area
    int circles = 0;
    for (auto& o : outlines) {
        if (o.shape == ColliderOutline::Shape::Circle) {
            ++circles;
            EXPECT_NEAR(o.center.x, 10.0f, 1e-4f);
            // Height 3 less the two end radii of 0.5 leaves the circle centres 1 above and 1 below
            // the middle.
            EXPECT_NEAR(std::fabs(o.center.y), 1.0f, 1e-4f);
            EXPECT_TRUE(o.isAwake);
        }
        if (o.collider->name() == "area") {
            EXPECT_TRUE(o.isTrigger);
            // The area has no body, so it is never reported awake.
            EXPECT_FALSE(o.isAwake);
            ASSERT_EQ(o.points.size(), 4u);
            // The corners of a box 2 high centred on y = 5 lie at 4 and 6, each 1 away.
            for (Vec2 p : o.points) EXPECT_NEAR(std::fabs(p.y - 5), 1.0f, 1e-4f);
        }
    }
    EXPECT_EQ(circles, 2);
}

}  // namespace
