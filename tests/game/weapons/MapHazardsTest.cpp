// The battle map's hazards as the scene builder lays them, and ship templates armed by their card.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/ShipTemplates.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/weapons/CliffCollider.h"
#include "game/weapons/MapHazards.h"
#include "game/weapons/PendulumSwing2D.h"
#include "game/weapons/RockHazard2D.h"
#include "game/weapons/RockSpawner.h"
#include "game/weapons/Shooter.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;

namespace {

class MapHazardsTest : public WeaponsFixture {};

TEST_F(MapHazardsTest, MapHasRocksTwoCliffEdgesASpawnerAndTheOrnament) {
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());
    rt.Step();
    EXPECT_EQ(CountLive<game::RockHazard2D>(), 3);
    auto cliffs = eng::World::FindObjectsOfType<game::CliffCollider>();
    ASSERT_EQ(cliffs.size(), 2u);
    for (auto* cliff : cliffs) {
        auto* area = cliff->GetComponent<eng::BoxCollider2D>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isTrigger());
        EXPECT_EQ(cliff->shipLayers, game::WeaponLayers::ShipMask());
    }
    EXPECT_NE(game::PendulumSwing2D::Instance(), nullptr);
    auto* spawner = eng::World::FindObjectOfType<game::RockSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->SpawnRocks(2);
    EXPECT_EQ(CountLive<game::RockHazard2D>(), 5);
    EXPECT_FALSE(log.ContainsSubstring("[WeaponArt] No hay imagen")) << "all art found";
}

TEST_F(MapHazardsTest, ShipDriftingOffTheFlankFallsOverTheCliff) {
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());
    TestShip ship = MakeShip("Drifter", "Ally", {2.6f, 0.3f});  // clear of the rocks
    rt.Step();
    ship.body->setVelocity({4, 0});
    bool fell = rt.RunUntil([&] { return !ship.ai->IsAlive(); }, 2.0);
    ASSERT_TRUE(fell);
    EXPECT_TRUE(log.Contains("[CliffCollider] Drifter cayó por el precipicio!"));
}

TEST_F(MapHazardsTest, ShipTemplatesCarryTheirCardsWeaponsPerTier) {
    const game::GameContent content = game::Content::LoadFrom(game::Content::SourceContentDir());
    auto frigate = content.FindShip("broadside_frigate");
    ASSERT_NE(frigate, nullptr);
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());  // arms the templates
    game::ShipTemplates::Register(frigate);
    size_t previous = 0;
    for (int tier = 1; tier <= 3; ++tier) {
        const eng::ObjectTemplate* t = frigate->GetTemplateForTier(tier);
        ASSERT_NE(t, nullptr);
        eng::GameObject* ship = eng::World::Instantiate(*t, {0, -20.0f * tier, 0});
        auto* ai = ship->GetComponent<game::ShipAI>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->shooters.size(), frigate->GetWeaponsForTier(tier).mounts.size());
        EXPECT_GT(ai->shooters.size(), previous) << "tier " << tier;
        previous = ai->shooters.size();
    }
}

}  // namespace
