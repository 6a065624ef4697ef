// Health bars of ships that bunch up: real ships with their bars, set close together on the water,
// must show bars that do not overlap, each still under its own ship.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/ui/BarSeparation.h"
#include "game/battle/ui/ShipHealthBar.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using eng::Vec2;

struct Cluster {
    const char* what;
    std::vector<Vec2> ships;
};

// The bar's whole picture on screen: the track, the fills and the side badge.
eng::Rect BarOnScreen(const eng::GameObject& ship) {
    const eng::Transform* holder = ship.transform().Find("HealthBar");
    EXPECT_NE(holder, nullptr);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    if (holder) {
        for (auto* sprite : holder->gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) {
            if (!sprite->gameObject().activeInHierarchy() || !sprite->enabled()) continue;
            const eng::Rect r = sprite->bounds();
            minX = std::min(minX, r.x);
            minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.x + r.width);
            maxY = std::max(maxY, r.y + r.height);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Bars are placed only where they are drawn.
class HealthBarLayout : public battletest::BattleTest {
  protected:
    HealthBarLayout() : BattleTest(true) {}
};

TEST_F(HealthBarLayout, BarsOfBunchedShipsNeverOverlapAndStayUnderTheirShips) {
    game::InstallShipHealthBars();
    AddShip("sloop");
    const std::vector<Cluster> clusters = {
        {"two abreast", {{0, 0}, {0.45f, 0}}},
        {"two on one spot", {{1, 1}, {1, 1}}},
        {"a column", {{-1, 2}, {-1, 1.7f}, {-1, 1.4f}, {-1, 1.1f}}},
        {"a diagonal", {{0, 0}, {0.3f, -0.15f}, {0.6f, -0.3f}, {0.9f, -0.45f}}},
        {"a crowd",
         {{0, 0}, {0.4f, 0.1f}, {-0.4f, -0.1f}, {0.1f, -0.45f}, {-0.2f, 0.4f}, {0.5f, -0.35f}}},
        {"a row with a straggler", {{-1, 0}, {0, 0}, {1, 0}, {0.5f, -0.2f}}},
        // Against the bottom of what the screen shows (set below): bars stay above it.
        {"a crowd at the bottom", {{0, -5.6f}, {0.3f, -5.7f}, {-0.3f, -5.8f}, {0.2f, -5.45f}}},
    };
    game::ShipHealthBar::lowestY = -6.2f;
    for (const Cluster& cluster : clusters) {
        std::vector<eng::GameObject*> fleet;
        for (size_t i = 0; i < cluster.ships.size(); ++i) {
            const Vec2 at = cluster.ships[i];
            // Every tier: their bars hang at different depths.
            const char* name = i % 3 == 0 ? "sloop_T1" : i % 3 == 1 ? "sloop_T2" : "sloop_T3";
            fleet.push_back(
                eng::World::Instantiate(*eng::World::FindTemplate(name), {at.x, at.y, 0}));
        }
        runtime.Step(2);
        std::vector<eng::Rect> bars;
        for (eng::GameObject* ship : fleet) {
            const eng::Rect bar = BarOnScreen(*ship);
            const eng::Vec3 at = ship->transform().position();
            // Centred under its own ship (the badge hangs off the left), and near it.
            EXPECT_NEAR(bar.x + bar.width / 2, at.x - 0.14f, 0.02f) << cluster.what;
            EXPECT_LT(std::fabs(bar.y + bar.height / 2 - at.y), 2.2f) << cluster.what;
            EXPECT_GE(bar.y, game::ShipHealthBar::lowestY - 1e-3f) << cluster.what;
            bars.push_back(bar);
        }
        for (size_t i = 0; i < bars.size(); ++i) {
            for (size_t j = i + 1; j < bars.size(); ++j)
                EXPECT_FALSE(Overlap(bars[i], bars[j])) << cluster.what << ": " << i << " " << j;
        }
        for (eng::GameObject* ship : fleet) eng::World::Destroy(ship);
        runtime.Step();
    }
    game::ShipHealthBar::lowestY = -INFINITY;
}

TEST(BarSeparation, MovesOnlyBarsInTheWayKeepsTheHigherShipsBarHigherAndHoldsTheFloor) {
    const Vec2 size{1.3f, 0.24f};
    game::BarSeparation separation(size, 0.03f);
    // Two bars well apart and one clear of both: nothing moves.
    const std::vector<Vec2> apart = {{-2, 0}, {0, 0}, {2, 0}, {0, 1}};
    EXPECT_EQ(separation.Place(apart), apart);

    // Seeded crowds on a few columns: every bar keeps its x and only moves down, no further than
    // a stack of all the others; no pair comes closer than the gap; of two bars in one column the
    // one that wanted to be higher stays higher.
    eng::Random::InitState(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<Vec2> wanted;
        const int n = 2 + round % 9;
        for (int i = 0; i < n; ++i)
            wanted.push_back({0.35f * static_cast<float>(eng::Random::Range(0, 5)) - 0.7f,
                              eng::Random::Range(-0.6f, 0.6f)});
        std::vector<Vec2> placed = separation.Place(wanted);
        ASSERT_EQ(placed.size(), wanted.size());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(placed[i].x, wanted[i].x);
            EXPECT_LE(placed[i].y, wanted[i].y);
            EXPECT_LE(wanted[i].y - placed[i].y, (n - 1) * (size.y + 0.03f) + 1e-4f);
            for (int j = i + 1; j < n; ++j) {
                const bool clear = std::fabs(placed[i].x - placed[j].x) >= size.x + 0.03f - 1e-3f ||
                                   std::fabs(placed[i].y - placed[j].y) >= size.y + 0.03f - 1e-3f;
                EXPECT_TRUE(clear) << "round " << round << ": " << i << " " << j;
                if (std::fabs(wanted[i].x - wanted[j].x) < 1e-3f && wanted[i].y != wanted[j].y) {
                    EXPECT_EQ(placed[i].y > placed[j].y, wanted[i].y > wanted[j].y);
                }
            }
        }
        // With a floor in the crowd's middle: nothing below it, and still no pair too close.
        const float floor = -0.1f;
        placed = separation.Place(wanted, floor);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(placed[i].y, floor);
            for (int j = i + 1; j < n; ++j)
                EXPECT_FALSE(separation.TooClose(placed[i], placed[j])) << "round " << round;
        }
    }
}

}  // namespace
