// The battle map's hazards as the scene builder lays them, and ship templates armed by their card.
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/ShipTemplates.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/scenes/SampleScene.h"
#include "game/weapons/CliffCollider.h"
#include "game/weapons/MapHazards.h"
#include "game/weapons/PendulumSwing2D.h"
#include "game/weapons/RockHazard2D.h"
#include "game/weapons/RockSpawner.h"
#include "game/weapons/ShipWeapons.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/WeaponLoadout.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;

namespace {

class MapHazardsTest : public WeaponsFixture {};

TEST_F(MapHazardsTest, MapHasRocksTwoCliffEdgesASpawnerAndTheOrnament) {
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());
    rt.Step();
    // Taken from the layout table itself, so rocks can be added to or removed from the map without
    // touching this test.
    const int placed = static_cast<int>(std::size(game::MapHazardsLayout::kRocks));
    EXPECT_EQ(CountLive<game::RockHazard2D>(), placed);
    auto cliffs = eng::World::FindObjectsOfType<game::CliffCollider>();
    ASSERT_EQ(cliffs.size(), 2u);
    for (auto* cliff : cliffs) {
        auto* area = cliff->GetComponent<eng::BoxCollider2D>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isTrigger());
        EXPECT_EQ(cliff->shipLayers, game::WeaponLayers::ShipMask());
    }
    // The ornament is reached through its static instance, so this only shows that one has
    // registered itself.
    EXPECT_NE(game::PendulumSwing2D::Instance(), nullptr);
    auto* spawner = eng::World::FindObjectOfType<game::RockSpawner>();
    ASSERT_NE(spawner, nullptr);
    // Dropped rocks are the same component as placed ones, so both are counted together: the
    // placed number plus 2.
    spawner->SpawnRocks(2);
    EXPECT_EQ(CountLive<game::RockHazard2D>(), placed + 2);
    EXPECT_FALSE(log.ContainsSubstring("[WeaponArt] No hay imagen")) << "all art found";
}

// On the battle map a weapon's area touches only what a weapon acts on: hulls, and other ships'
// areas (an archer lets a ship go when one of its areas leaves the range); not rocks or walls.
TEST_F(MapHazardsTest, WeaponAreasTouchHullsAndOtherAreasOnly) {
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());
    const eng::Vec2 rockAt{game::MapHazardsLayout::kRocks[0][0],
                           game::MapHazardsLayout::kRocks[0][1]};
    // The archer sits 1.5 below the rock, the enemy 2 to the archer's right, and the wall goes 1.5
    // above the rock. All of them gather round one placed rock, so the bow's area has both wanted
    // and unwanted neighbours.
    TestShip archer = MakeShip("Archer", "Ally", rockAt + eng::Vec2{0, -1.5f});
    TestShip enemy = MakeShip("Enemy", "Enemy", rockAt + eng::Vec2{2, -1.5f});
    game::WeaponMount mount;
    mount.kind = game::WeaponKind::Arrow;
    game::Shooter* bow = game::ShipWeapons::MountOne(*archer.object, mount, 0);
    // The enemy gets a bow as well, because the test needs a second weapon area for the archer's
    // area to touch. The mount is otherwise left at its defaults for both.
    game::Shooter* enemyBow = game::ShipWeapons::MountOne(*enemy.object, mount, 0);
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->transform().setPosition(rockAt + eng::Vec2{0, 1.5f});
    auto* wallBox = wall->AddComponent<eng::BoxCollider2D>();
    wallBox->setSize({4, 0.5f});
    archer.body->WakeUp();
    rt.Step(3);

    eng::Collider2D* area = bow->TriggerCollider();
    ASSERT_NE(area, nullptr);
    eng::Collider2D* rock = nullptr;
    // The map holds several rocks, so the right one is found by its position, with a small
    // tolerance for rounding. The assertion after the loop keeps a missed match from being
    // dereferenced.
    for (auto* hazard : eng::World::FindObjectsOfType<game::RockHazard2D>()) {
        auto* c = hazard->GetComponent<eng::Collider2D>();
        if (c && eng::Vec2::Distance(eng::Vec2(c->transform().position()), rockAt) < 1e-3f)
            rock = c;
    }
    ASSERT_NE(rock, nullptr);
    // The first two checks show that the area is live and reports contacts; without them, the two
    // negative ones would also pass for an area that touches nothing at all.
    EXPECT_TRUE(area->IsTouching(*enemy.hull));
    EXPECT_TRUE(area->IsTouching(*enemyBow->TriggerCollider()));
    EXPECT_FALSE(area->IsTouching(*rock));
    EXPECT_FALSE(area->IsTouching(*wallBox));
}

TEST_F(MapHazardsTest, ShipDriftingOffTheFlankFallsOverTheCliff) {
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());
    const game::CliffSpot& edge = game::MapHazardsLayout::kCliffs[1];
    // pushX gives the side as a sign, and both start and speed use it, so the ship heads for the
    // edge on either flank. With pushX 1 and the edge at x 10, it starts at 8.6 with speed 4 and
    // reaches the edge's centre in 0.35 s.
    TestShip ship = MakeShip("Drifter", "Ally", {edge.x - 1.4f * edge.pushX, edge.y});
    rt.Step();
    ship.body->setVelocity({4 * edge.pushX, 0});
    bool fell = rt.RunUntil([&] { return !ship.ai->IsAlive(); }, 2.0);
    ASSERT_TRUE(fell);
    EXPECT_TRUE(log.Contains("[CliffCollider] Drifter cayó por el precipicio!"));
}

// The lanes from every spawn point to every point of the other side, turned by up to the
// computer's 15 degree scatter (and cut short where a wall stops them), keep a hull's width clear
// of the cliff edges; rocks sit off the straight spawn columns.
TEST(MapHazardsLayoutTest, NoSpawnLaneRunsIntoACliffOrARock) {
    using S = game::SampleSceneLayout;
    using L = game::MapHazardsLayout;
    const eng::Vec2 hull{0.45f, 0.6f};  // the largest hull's half size, with a little to spare
    std::vector<eng::Vec2> player, enemy;
    // Three columns in two rows give six points a side, with the player's rows mirrored below the
    // middle.
    for (float row : {S::kFrontRowY, S::kBackRowY}) {
        for (float x : {-S::kColumnX, 0.0f, S::kColumnX}) {
            player.push_back({x, -row});
            enemy.push_back({x, row});
        }
    }
    // Widens the cliff's box by the hull's half size, so that a single point can stand for the
    // whole ship. For a cliff 1 wide, a centre closer than 0.5 + 0.45 = 0.95 in x, and close
    // enough in y, counts as touching. The hull is taken as upright whatever its heading.
    auto touchesCliff = [&](eng::Vec2 p) {
        for (const game::CliffSpot& c : L::kCliffs) {
            if (std::fabs(p.x - c.x) < c.width / 2 + hull.x &&
                std::fabs(p.y - c.y) < c.height / 2 + hull.y)
                return true;
        }
        return false;
    };
    // The opposite adjustment: the field is shrunk by the hull's half size, so a lane ends where
    // the hull's side meets the wall, not where its centre does.
    auto insideField = [&](eng::Vec2 p) {
        return std::fabs(p.x) <= S::kHalfWidth - hull.x &&
               std::fabs(p.y) <= S::kHalfHeight - hull.y;
    };
    // Both directions are tried, since turning a lane about its start gives a different path from
    // each end. Six starts, six targets, five turns and two directions make 360 lanes.
    for (const auto& [from, to] : {std::pair{&player, &enemy}, std::pair{&enemy, &player}}) {
        for (eng::Vec2 a : *from) {
            for (eng::Vec2 b : *to) {
                for (float turn : {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f}) {
                    const eng::Vec2 direction = (b - a).Normalized().Rotated(turn);
                    // The length is that of the straight lane and is kept for the turned ones, so
                    // each is followed just as far as its target lies.
                    const float length = eng::Vec2::Distance(a, b);
                    // Steps of 0.05 are far smaller than the hull's half width of 0.45, so a lane
                    // can hardly slip past a cliff between two samples.
                    for (float d = 0; d <= length; d += 0.05f) {
                        const eng::Vec2 p = a + direction * d;
                        // Must come before the cliff check and must leave the loop: past the wall
                        // the ship is no longer on this lane, so a cliff further out does not
                        // count.
                        if (!insideField(p)) break;
                        ASSERT_FALSE(touchesCliff(p))
                            << "launch from (" << a.x << ", " << a.y << ") at (" << b.x << ", "
                            << b.y << ") turned " << turn << " reaches a cliff at " << p.x << ", "
                            << p.y;
                    }
                }
            }
        }
    }
    for (const auto& rock : L::kRocks) {
        for (float column : {-S::kColumnX, 0.0f, S::kColumnX}) {
            // Only x is compared, so a rock must stay off the columns at any height. The distance
            // has to exceed 0.9, a full hull width, which leaves half a hull of room beside a ship
            // going straight up or down.
            EXPECT_GT(std::fabs(rock[0] - column), 2 * hull.x) << "rock at x " << rock[0];
        }
    }
}

TEST_F(MapHazardsTest, ShipTemplatesCarryTheirCardsWeaponsPerTier) {
    const game::GameContent content = game::Content::LoadFrom(game::Content::SourceContentDir());
    auto frigate = content.FindShip("broadside_frigate");
    ASSERT_NE(frigate, nullptr);
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());  // arms the templates
    // The order matters: the templates are registered after the map has been built, so that they
    // come out armed.
    game::ShipTemplates::Register(frigate);
    size_t previous = 0;
    for (int tier = 1; tier <= 3; ++tier) {
        const eng::ObjectTemplate* t = frigate->GetTemplateForTier(tier);
        ASSERT_NE(t, nullptr);
        // The ships are set 20 units apart, at y -20, -40 and -60, so that their weapon areas and
        // hulls stay clear of each other.
        eng::GameObject* ship = eng::World::Instantiate(*t, {0, -20.0f * tier, 0});
        auto* ai = ship->GetComponent<game::ShipAI>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->shooters.size(), content.WeaponsFor(*frigate, tier).mounts.size());
        // Stricter than the check on the shipped content, where more reach is enough: this card
        // has to gain a weapon at each tier. Since `previous` starts at 0, tier 1 must carry at
        // least one.
        EXPECT_GT(ai->shooters.size(), previous) << "tier " << tier;
        previous = ai->shooters.size();
    }
}

}  // namespace
