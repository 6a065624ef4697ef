// The rest-point predictor against the real physics: ships as the game builds them, launched on a
// walled field like the battle's, must come to rest where the predictor said.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/art/ShipStyle.h"
#include "game/turns/LaunchPredictor.h"
#include "game/turns/LimitBouncer.h"
#include "game/turns/ShipAI.h"
#include "game/turns/ShipBody.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::Vec2;

// Sets up the walled field without a turn manager. The same wall colliders serve the physics and
// the predictor, so both work from one layout.
class LaunchPredictorTest : public ::testing::Test {
  protected:
    test::TestRuntime rt;
    std::vector<eng::Ref<eng::Collider2D>> walls;

    // The battle's field: 8.4 x 14 inside four bouncing walls.
    void SetUp() override {
        // Half the field's width and height, and the wall thickness. Each wall's centre lies half
        // a thickness outside the field, so the inner faces fall exactly on the edge: the top wall
        // is centred at 7.5 and its face is at 7. The top and bottom walls are 10.4 wide so that
        // they also close the corners.
        const float w = 4.2f, h = 7.0f, t = 1.0f;
        const struct {
            Vec2 center, size;
        } layout[] = {{{0, h + t / 2}, {2 * (w + t), t}},
                      {{0, -h - t / 2}, {2 * (w + t), t}},
                      {{-w - t / 2, 0}, {t, 2 * h}},
                      {{w + t / 2, 0}, {t, 2 * h}}};
        for (const auto& wall : layout) {
            eng::GameObject* object = eng::GameObject::Create("Wall");
            object->transform().setPosition({wall.center.x, wall.center.y, 0});
            auto* box = object->AddComponent<eng::BoxCollider2D>();
            box->setSize(wall.size);
            object->AddComponent<game::LimitBouncer>()->showDebugInfo = false;
            walls.emplace_back(box);
        }
    }

    // Builds the ship through the game's own AddShipBody, so the values MotionOf reads are those
    // of a real ship of that tier.
    game::ShipAI* MakeShip(Vec2 at, int tier) {
        eng::GameObject* object = eng::GameObject::Create("Ship");
        object->transform().setPosition({at.x, at.y, 0});
        game::ShipBodyParts parts;
        eng::World::Batch(
            [&] { parts = game::AddShipBody(*object, game::art::HullStyle{}, tier); });
        return parts.ai;
    }
};

// One launch to compare; the text names the case when a check fails.
struct Launch {
    const char* what;
    Vec2 start;
    Vec2 impulse;
    int tier;
};

TEST_F(LaunchPredictorTest, RestPointsMatchThePhysics) {
    const Launch launches[] = {
        {"gentle, straight up", {0, -3}, {0, 12}, 1},
        {"diagonal, open water", {-2.6f, -5}, {14, 22}, 2},
        {"into the side wall", {2.6f, -3}, {30, 12}, 1},
        {"full strength into the top wall", {0, 3}, {0, 50}, 3},
        {"into a corner, two bounces", {-2, 4}, {-32, 36}, 1},
        {"shallow along the bottom wall", {2.6f, -5}, {-40, -18}, 2},
    };
    for (const Launch& launch : launches) {
        game::ShipAI* ship = MakeShip(launch.start, launch.tier);
        rt.Step();  // bodies and colliders in the simulation
        // The prediction is made while the ship still lies at its start. Only then does the ship
        // get the same impulse, so both begin from the same state.
        const game::LaunchPredictor predictor = game::LaunchPredictor::ForField(walls);
        const game::PredictedPath path =
            predictor.Predict(launch.start, launch.impulse, game::LaunchPredictor::MotionOf(*ship));
        ship->ApplyImpulse(launch.impulse);
        ASSERT_TRUE(
            rt.RunUntil([&] { return ship->Rigidbody()->velocity().Magnitude() < 0.02f; }, 15))
            << launch.what;
        // Speed below 0.02 counts as rest, and the centre may be up to 0.15 units from the
        // predicted point. Small differences along the path and at each bounce have to fit in
        // that.
        const Vec2 rest = ship->transform().position();
        EXPECT_LT(Vec2::Distance(rest, path.rest), 0.15f)
            << launch.what << ": physics (" << rest.x << ", " << rest.y << "), predicted ("
            << path.rest.x << ", " << path.rest.y << "), " << path.bounces << " bounces";
        // The old ship has to be gone, with a frame run after it, before the next launch, or the
        // next ship could hit it and miss its predicted path.
        eng::World::Destroy(&ship->gameObject());
        rt.Step();
    }
}

TEST_F(LaunchPredictorTest, APathThatCrossesAHazardIsFlaggedWhereverItEnds) {
    game::LaunchPredictor predictor = game::LaunchPredictor::ForField(walls);
    predictor.hazards = {eng::Bounds2D{{0, 0}, {8.4f, 0.4f}}};  // a strip across the middle
    // The default motion is enough here because no ship is launched; the test only looks at the
    // predictor's own result.
    const game::ShipMotion motion;
    const game::PredictedPath through = predictor.Predict({0, -3}, {0, 40}, motion);
    EXPECT_TRUE(through.crossesHazard);
    EXPECT_GT(through.rest.y, 0.5f) << "a fast path tunnels through; it still counts";
    // The strip is 0.4 high, so its lower edge is at -0.2. The hazard point is the ship's centre
    // at the moment its front, widened by the margin, touches that edge, which puts it half a ship
    // plus the margin below -0.2.
    EXPECT_NEAR(through.hazardPoint.y, -0.2f - motion.halfExtents.y - predictor.hazardMargin,
                0.05f);
    EXPECT_FALSE(predictor.Predict({0, -3}, {0, 6}, motion).crossesHazard) << "stops short";
    EXPECT_FALSE(predictor.Predict({0, -3}, {-30, 0}, motion).crossesHazard) << "sideways";
}

// The drag preview predicts into one path every frame: what an earlier path held (a hazard, its
// bounces, a longer list of points) must not leak into the next.
TEST_F(LaunchPredictorTest, APathPredictedIntoAnUsedOneIsAsIfFresh) {
    const std::vector<eng::Bounds2D> strip = {eng::Bounds2D{{0, 0}, {8.4f, 0.4f}}};
    // Both objects live outside the loop on purpose: every launch writes into what the one before
    // it left behind.
    game::LaunchPredictor reusing;
    game::PredictedPath reused;
    const game::ShipMotion motion;
    const struct {
        const char* what;
        Vec2 start, impulse;
    } launches[] = {{"over the strip", {0, -3}, {0, 40}},
                    {"two bounces", {-2, 4}, {-32, 36}},
                    {"short of the strip", {0, -3}, {0, 6}},
                    {"no push at all", {1, 1}, {0, 0}}};
    // The order matters. The first case sets the hazard flag and fills the points, and the last
    // has no impulse, so anything not cleared would stand out against an almost empty result.
    for (const auto& launch : launches) {
        reusing.SetField(walls);
        reusing.hazards = strip;
        reusing.Predict(launch.start, launch.impulse, motion, reused);
        // A new predictor and a new path give the expected values. Inputs and arithmetic are the
        // same, so the results are compared for exact equality, without a tolerance.
        game::LaunchPredictor fresh = game::LaunchPredictor::ForField(walls);
        fresh.hazards = strip;
        const game::PredictedPath expected = fresh.Predict(launch.start, launch.impulse, motion);
        EXPECT_EQ(reused.points, expected.points) << launch.what;
        EXPECT_EQ(reused.rest, expected.rest) << launch.what;
        EXPECT_EQ(reused.crossesHazard, expected.crossesHazard) << launch.what;
        EXPECT_EQ(reused.hazardPoint, expected.hazardPoint) << launch.what;
        EXPECT_EQ(reused.bounces, expected.bounces) << launch.what;
        EXPECT_EQ(reused.seconds, expected.seconds) << launch.what;
    }
    // After four calls of SetField there must still be 4 walls; if the calls added to the list
    // there would be 16.
    EXPECT_EQ(reusing.walls.size(), walls.size());  // refilled, not added to
}

}  // namespace
