// World queries: circles, rotated boxes, points and rays, with layer masks and triggers.
#include <algorithm>

#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::PhysicsTest;

namespace {

enum class Query { Circle, Box, Point };

// One query and the names it must find. Point reads only `at` and `mask`, Circle takes its radius
// from `size.x`, and Box alone uses the whole `size` and the `angle`, in degrees.
struct QueryCase {
    const char* name;
    Query query;
    Vec2 at;
    Vec2 size;  // circle: x is the radius
    float angle;
    uint32_t mask;
    bool hitTriggers;
    std::vector<std::string> expected;  // in creation order
};

// Each case gets a new fixture, so the runtime and the layout are built afresh and no case sees
// objects left by another.
class OverlapTest : public PhysicsTest, public ::testing::WithParamInterface<QueryCase> {
  protected:
    // The creation order here is part of the test: `expected` is compared element by element, so
    // swapping two of these calls breaks cases that find both objects.
    void SetUp() override {
        // Layout (layers): c1 (0) at the origin, c2 (8) at (3,0), box b1 (8) at (0,3),
        // trigger t1 (9) at (3,3), a vertical capsule (0) at (-3,0) 1 wide and 3 tall.
        Circle("c1", {0, 0}, 0, false);
        Circle("c2", {3, 0}, 8, false);
        // The layer is set after the collider exists, while Circle sets it before adding one; the
        // masks must work either way.
        Box("b1", {0, 3}, {1, 1})->setLayer(8);
        Circle("t1", {3, 3}, 9, true);
        GameObject* capsule = GameObject::Create("capsule");
        capsule->transform().setPosition({-3, 0, 0});
        capsule->AddComponent<CapsuleCollider2D>()->setSize({1, 3});
        // Out of the simulation: never found.
        Circle("disabled", {0, 0}, 0, false)->GetComponent<Collider2D>()->SetEnabled(false);
        // This circle and the disabled one lie exactly on c1, so a query that wrongly found them
        // would add their names to every case that expects c1.
        Circle("inactive", {0, 0}, 0, false)->SetActive(false);
    }
    GameObject* Circle(const char* name, Vec2 at, int layer, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(at);
        go->setLayer(layer);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->setRadius(0.5f);
        c->setIsTrigger(trigger);
        return go;
    }
};

std::vector<std::string> Names(const Physics2D::Colliders& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->name());
    return out;
}

// Runs the All form and the single form of a query with the same arguments, then checks that they
// agree.
TEST_P(OverlapTest, FindsExactlyTheExpectedColliders) {
    const QueryCase& c = GetParam();
    // Set in every case, true or false, before any query runs, so the result never rests on an
    // earlier setting.
    Physics2D::setQueriesHitTriggers(c.hitTriggers);
    Physics2D::Colliders found;
    Collider2D* first = nullptr;
    switch (c.query) {
        case Query::Circle:
            found = Physics2D::OverlapCircleAll(c.at, c.size.x, c.mask);
            first = Physics2D::OverlapCircle(c.at, c.size.x, c.mask);
            break;
        case Query::Box:
            found = Physics2D::OverlapBoxAll(c.at, c.size, c.angle, c.mask);
            first = Physics2D::OverlapBox(c.at, c.size, c.angle, c.mask);
            break;
        case Query::Point:
            found = Physics2D::OverlapPointAll(c.at, c.mask);
            first = Physics2D::OverlapPoint(c.at, c.mask);
            break;
    }
    EXPECT_EQ(Names(found), c.expected);
    // The single form must return the first entry of the full list, or null when nothing is found.
    EXPECT_EQ(first, found.empty() ? nullptr : found.front());
}

const uint32_t kAll = LayerMask::kAll;
// Layer 8 holds c2 and b1, so this mask drops c1, the trigger and the capsule.
const uint32_t kShips = LayerMask::Of(8);

INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapTest,
    ::testing::Values(
        QueryCase{
            "CircleReachesTwo", Query::Circle, {1.5f, 0}, {1.2f, 0}, 0, kAll, true, {"c1", "c2"}},
        QueryCase{"CircleWithMask", Query::Circle, {1.5f, 0}, {1.2f, 0}, 0, kShips, true, {"c2"}},
        QueryCase{"CircleJustShort", Query::Circle, {1.5f, 0}, {0.95f, 0}, 0, kAll, true, {}},
        QueryCase{"CircleInEmptySpace", Query::Circle, {1.5f, 1.5f}, {0.5f, 0}, 0, kAll, true, {}},
        // A long thin box along the diagonal meets only what lies on it; unrotated it meets
        // nothing.
        QueryCase{"BoxUnrotated", Query::Box, {1.5f, 1.5f}, {5, 0.4f}, 0, kAll, true, {}},
        QueryCase{"BoxDiagonal", Query::Box, {1.5f, 1.5f}, {5, 0.4f}, 45, kAll, true, {"c1", "t1"}},
        QueryCase{
            "BoxAntiDiagonal", Query::Box, {1.5f, 1.5f}, {5, 0.4f}, -45, kAll, true, {"c2", "b1"}},
        QueryCase{
            "BoxDiagonalNoTriggers", Query::Box, {1.5f, 1.5f}, {5, 0.4f}, 45, kAll, false, {"c1"}},
        QueryCase{"BoxDiagonalMaskedOut",
                  Query::Box,
                  {1.5f, 1.5f},
                  {5, 0.4f},
                  45,
                  ~LayerMask::Of(0),
                  true,
                  {"t1"}},
        QueryCase{"PointInCapsuleEnd", Query::Point, {-3, 1.4f}, {}, 0, kAll, true, {"capsule"}},
        // Inside the capsule's box but outside its round end.
        QueryCase{"PointBesideCapsuleEnd", Query::Point, {-2.6f, 1.4f}, {}, 0, kAll, true, {}},
        QueryCase{"PointInBox", Query::Point, {0.4f, 3.4f}, {}, 0, kShips, true, {"b1"}},
        QueryCase{"PointMaskedOut", Query::Point, {0.4f, 3.4f}, {}, 0, LayerMask::Of(0), true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes are 1 wide, so their near faces stand half a unit before their centres: 2.5 for
// "near", 5.5 for "far".
TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMask) {
    Box("near", {3, 0}, {1, 4})->setLayer(8);
    Box("far", {6, 0}, {1, 4});
    Box("behind", {-3, 0}, {1, 4});
    // The direction has length 2 on purpose. The distance must still come out as 2.5 world units,
    // not 1.25 multiples of the direction.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // Box adds a collider without a body, so a hit on it carries no rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~LayerMask::Of(8)).collider->name(), "far");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));        // no direction

    // Hits come nearest first, and "behind" is left out because the ray runs only forward from its
    // origin.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "near");
    EXPECT_EQ(all[1].collider->name(), "far");
    // A ray starting inside a shape does not report it.
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).collider->name(), "far");
}

// No physics step runs in this test, so the queries themselves must take account of new positions
// and new colliders.
TEST_F(PhysicsTest, QueriesSeeTransformsMovedByCodeThisFrame) {
    GameObject* ship = Ball("ship", {0, 0});
    ship->transform().setPosition({10, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), ship->GetComponent<Collider2D>());
    // The old place must be empty too: the collider has moved, not been found in both places.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Created after queries have already run, so a collider added between two queries must show up
    // in the second.
    GameObject* rock = Box("rock", {-4, -4}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({-4, -4}), rock->GetComponent<Collider2D>());
}

}  // namespace
