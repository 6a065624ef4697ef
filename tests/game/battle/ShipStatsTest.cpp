// A ship's combat stats from type, tier, card level and handicap; its side; the fleet data helpers.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "game/battle/ArmyShip.h"
#include "game/battle/UpgradeOffer.h"
#include "game/turns/ShipAI.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Each row drives one run of the stat test: base stats and rarity go into a card, the saved level
// into a deck and the handicap into the preferences, and a spawned unit then works out its stats
// from them. The tests further down use the plain fixture or bare data objects to cover missing
// data, the look of each side, attack modes, death and tier names. A unit gets its side before its
// stats, because the handicap counts for the enemy alone.
struct StatCase {
    const char* what;
    Team team;
    int savedLevel;
    game::Rarity rarity;
    // Shifts the level of enemy ships and may be negative: saved level 3 with handicap 2 fights at
    // level 5, while level 0 with -4 fights at level -4 and keeps 60% of its life.
    int handicap;
    int tier;
    int life, melee, distance;                    // the card's base stats
    // Life and melee are base × tier factor × (1 + 0.1 × level), with tier factors 1, 1.5 and 2:
    // 100 life at tier 2, level 3 gives 100 × 1.5 × 1.3 = 195. Distance damage takes the tier
    // factor but not the 10% steps; it stays flat below level 5 and is doubled from there on, so a
    // base of 10 is still 20 at level 15. Halves round to even: 7.5 becomes 8, 4.5 becomes 4.
    int expectLife, expectMelee, expectDistance;  // after SetCombatStats
};

class ShipStats : public BattleTest, public ::testing::WithParamInterface<StatCase> {
  protected:
    // The object comes from the tier 1 template even for tier 2 and 3 rows; the tier under test
    // reaches the unit only through SetCombatStats.
    ShipUnit* Spawn(const game::ShipDefinition& ship, Team team) {
        auto* object = eng::World::Instantiate(*ship.GetTemplateForTier(1));
        auto* unit = object->GetComponent<ShipUnit>();
        unit->SetupTeam(team);
        return unit;
    }
};

TEST_P(ShipStats, FollowLevelHandicapAndTier) {
    const StatCase& c = GetParam();
    auto ship = AddShip("hull", c.life, c.melee, c.distance, 1, c.rarity);
    // Deck, saved level and handicap must be in place before SetCombatStats, which derives the
    // level from them.
    MakeDeck({"hull"}, {}, {{"hull", c.savedLevel}});
    eng::PreferencesStore::Get().SetInt("Handicap", c.handicap);
    ShipUnit* unit = Spawn(*ship, c.team);
    unit->SetCombatStats(ship.get(), c.tier);
    EXPECT_EQ(unit->MaxLife(), c.expectLife);
    EXPECT_EQ(unit->MeleeDamage(), c.expectMelee);
    EXPECT_EQ(unit->DistanceDamage(), c.expectDistance);
    // The ship's health follows its new maximum, full.
    auto* ai = unit->GetComponent<game::ShipAI>();
    ASSERT_NE(ai, nullptr);
    // The expected health has a floor of 1, so a life of 0 would still leave the ship one point.
    EXPECT_EQ(ai->MaxHealth(), std::max(1, c.expectLife));
    if (c.team == Team::Enemy) {
        EXPECT_EQ(unit->Handicap(), c.handicap);
    }
}

// Power level = saved level + start level of the rarity (Common 0, Rare 2).
INSTANTIATE_TEST_SUITE_P(
    Examples, ShipStats,
    ::testing::Values(StatCase{"tier2_level3", Team::Ally, 3, game::Rarity::Common, 0, 2, 100, 20,
                               10, 195, 39, 15},
                      StatCase{"level4_weapons_unchanged", Team::Ally, 4, game::Rarity::Common, 0,
                               1, 100, 20, 10, 140, 28, 10},
                      StatCase{"level5_weapons_double", Team::Ally, 5, game::Rarity::Common, 0, 1,
                               100, 20, 10, 150, 30, 20},
                      StatCase{"level15_weapons_stay_double", Team::Ally, 15, game::Rarity::Common,
                               0, 1, 100, 20, 10, 250, 50, 20},
                      StatCase{"enemy_starting_handicap", Team::Enemy, 0, game::Rarity::Common, -4,
                               1, 100, 20, 10, 60, 12, 10},
                      StatCase{"enemy_handicap_adds_levels", Team::Enemy, 3, game::Rarity::Common,
                               2, 1, 100, 20, 10, 150, 30, 20},
                      StatCase{"player_ignores_handicap", Team::Ally, 0, game::Rarity::Common, 7, 1,
                               100, 20, 10, 100, 20, 10},
                      StatCase{"tier3_doubles", Team::Ally, 0, game::Rarity::Common, 0, 3, 55, 0, 0,
                               110, 0, 0},
                      StatCase{"tier2_tie_to_even", Team::Ally, 0, game::Rarity::Common, 0, 2, 45,
                               5, 3, 68, 8, 4},
                      StatCase{"rarity_start_level", Team::Ally, 0, game::Rarity::Rare, 0, 1, 100,
                               20, 10, 120, 24, 10}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BattleTest, UnownedShipUsesItsCardStartLevelAndNoCardsMeansLevelZero) {
    auto rare = AddShip("tutorial", 100, 20, 10, 1, game::Rarity::Epic);  // start level 4
    auto other = AddShip("other");
    // The ship under test is left out of the deck, so no saved level applies and its start level
    // stands alone: 100 × 1.4 = 140.
    MakeDeck({"other"}, {});
    auto* object = eng::World::Instantiate(*rare->GetTemplateForTier(1));
    auto* unit = object->GetComponent<ShipUnit>();
    unit->SetupTeam(Team::Ally);
    unit->SetCombatStats(rare.get(), 1);
    EXPECT_EQ(unit->MaxLife(), 140);

    // Destroyed at once, so the next SetCombatStats already finds no deck. Without one even the
    // rarity's start level is dropped and life falls back to the base 100.
    eng::World::DestroyImmediate(&deck->gameObject());
    unit->SetCombatStats(rare.get(), 1);
    EXPECT_EQ(unit->MaxLife(), 100);
    (void)other;
}

TEST_F(BattleTest, MissingDefinitionWarnsAndKeepsStats) {
    auto ship = AddShip("hull");
    MakeDeck({"hull"}, {});
    auto* unit = eng::World::Instantiate(*ship->GetTemplateForTier(1))->GetComponent<ShipUnit>();
    unit->SetupTeam(Team::Ally);
    unit->SetCombatStats(ship.get(), 1);
    // Capture starts after the valid call, so the messages checked below can only come from the
    // null one.
    eng::LogCapture log;
    unit->SetCombatStats(nullptr, 3);
    EXPECT_EQ(unit->MaxLife(), 100);
    EXPECT_TRUE(
        log.Contains("[ShipUnit] SetCombatStats: ShipDefinition es null en hull_T1(Clone)"));
    EXPECT_FALSE(log.ContainsSubstring("configurado"));
}

TEST_F(BattleTest, SideSetsTagFacingAndVisuals) {
    auto ship = AddShip("hull");
    auto* object = eng::World::Instantiate(*ship->GetTemplateForTier(1));
    auto* unit = object->GetComponent<ShipUnit>();
    auto* allyArt = eng::GameObject::Create("AllyArt", &object->transform());
    auto* enemyArt = eng::GameObject::Create("EnemyArt", &object->transform());
    unit->allyVisual = allyArt;
    unit->enemyVisual = enemyArt;
    auto* bar = eng::GameObject::Create("Bar", &object->transform())->AddComponent<eng::UIImage>();
    unit->healthBarImage = bar;

    unit->SetupTeam(Team::Ally);
    EXPECT_EQ(object->tag(), "Ally");
    // Allies are turned by 180 degrees and enemies by 0, so the sides point opposite ways. The
    // tolerance absorbs float rounding in the angle.
    EXPECT_NEAR(unit->rotationTarget->localEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_TRUE(allyArt->activeSelf());
    EXPECT_FALSE(enemyArt->activeSelf());
    EXPECT_EQ(bar->color(), (eng::Color{0.35f, 0.85f, 1.0f, 1.0f}));

    // Reusing the same unit shows that a later SetupTeam replaces the earlier side's tag, colour,
    // turn and visual.
    unit->SetupTeam(Team::Enemy);
    EXPECT_EQ(bar->color(), (eng::Color{1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(object->tag(), "Enemy");
    EXPECT_NEAR(unit->rotationTarget->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FALSE(allyArt->activeSelf());
    EXPECT_TRUE(enemyArt->activeSelf());

    unit->SetupTeam(Team::None);  // no side shows neither
    EXPECT_FALSE(allyArt->activeSelf());
    EXPECT_FALSE(enemyArt->activeSelf());
}

TEST_F(BattleTest, RandomAttackModeComesFromTheAvailableSet) {
    auto ship = AddShip("hull");
    auto* unit = eng::World::Instantiate(*ship->GetTemplateForTier(1))->GetComponent<ShipUnit>();
    std::set<game::AttackMode> seen;
    unit->availableAttackModes = game::AttackMode::Impact | game::AttackMode::Lateral;
    // If both modes are equally likely, the chance that 64 draws miss one of them is 2 in 2^64, so
    // the test does not fail by bad luck.
    for (int i = 0; i < 64; ++i) seen.insert(unit->GetRandomAttackMode());
    EXPECT_EQ(seen.size(), 2u);

    unit->availableAttackModes = game::AttackMode::Lateral;
    EXPECT_EQ(unit->GetRandomAttackMode(), game::AttackMode::Lateral);

    eng::LogCapture log;
    // With no flag set there is nothing to draw from; the unit falls back to Impact and logs it,
    // so the caller still gets a usable mode.
    unit->availableAttackModes = static_cast<game::AttackMode>(0);
    EXPECT_EQ(unit->GetRandomAttackMode(), game::AttackMode::Impact);
    EXPECT_TRUE(
        log.Contains("[ShipUnit] hull_T1(Clone) no tiene modos de ataque configurados. "
                     "Usando Impact por defecto."));
}

TEST_F(BattleTest, DeathIsAnnouncedOnceAndRemovesOnlyTheUnit) {
    auto ship = AddShip("hull");
    auto* object = eng::World::Instantiate(*ship->GetTemplateForTier(1));
    auto* unit = object->GetComponent<ShipUnit>();
    int deaths = 0;
    unit->OnDeath.Add([&](ShipUnit* dying) {
        EXPECT_EQ(dying, unit);
        ++deaths;
    });
    unit->Die();
    unit->Die();  // a second blow in the same frame
    EXPECT_EQ(deaths, 1);
    // The component is gone after a step. The check then asks the object rather than the unit
    // pointer, which no longer refers to a live component.
    runtime.Step();
    EXPECT_EQ(object->GetComponent<ShipUnit>(), nullptr);
    EXPECT_FALSE(object->IsDestroyPending());
}

TEST(ShipDefinition, TierLookupsStatRowsAndTypeText) {
    game::ShipDefinition ship;
    ship.maxLife = 100;
    ship.meleeAttack = 20;
    ship.distanceAttack = 10;
    ship.tier1Template = "t1";
    ship.tier2Template = "t2";
    ship.tier3Template = "t3";
    // Tiers outside 1 to 3 fall back to the tier 1 entry, and the display names below follow the
    // same rule for tier 4.
    for (int tier : {0, 1, 4, -1}) EXPECT_EQ(ship.GetTemplateNameForTier(tier), "t1") << tier;
    EXPECT_EQ(ship.GetTemplateNameForTier(2), "t2");
    EXPECT_EQ(ship.GetTemplateNameForTier(3), "t3");
    EXPECT_EQ(ship.GetDisplayNameForTier(4), "Basic Ship");
    EXPECT_EQ(ship.GetDisplayNameForTier(3), "Elite Ship");
    EXPECT_EQ(ship.GetTemplateForTier(1), nullptr);  // nothing registered under "t1"

    using Row = game::DeckCardExampleConfig::StatInfo;
    // Each row holds a label, the value at the given level and the value one level up: 100 life
    // gives 130 at level 3 and 140 at level 4. Here Cannon does follow the 10% steps, unlike the
    // distance damage of a unit in combat.
    EXPECT_EQ(
        ship.GetStats(3),
        (std::vector<Row>{{"Life", "130", "140"}, {"Impact", "26", "28"}, {"Cannon", "13", "14"}}));
    // 1.5 × 5 = 7.5 rounds to the even 8; 1.6 × 5 = 8.
    ship.distanceAttack = 5;
    EXPECT_EQ(ship.GetStats(5)[2], (Row{"Cannon", "8", "8"}));
    EXPECT_EQ(ship.TypeToText(), "Barcos");
}

TEST(ArmyShip, TiersNamesAndOffers) {
    game::ShipDefinition ship;
    ship.displayName = "Sloop";
    ship.displayNameTier2 = "Brig";
    ship.displayNameTier3 = "Frigate";
    // The constructor clamps the tier into 1 to 3.
    EXPECT_EQ(game::ArmyShip(&ship, 0).currentTier, 1);
    EXPECT_EQ(game::ArmyShip(&ship, 9).currentTier, 3);

    // The offer shares the army entry, and its names are read while the entry is still at tier 1,
    // before the upgrades below.
    auto entry = std::make_shared<game::ArmyShip>(&ship, 1);
    game::UpgradeOffer offer(entry, 2);
    EXPECT_EQ(offer.DisplayName(), "Sloop");
    EXPECT_EQ(offer.UpgradeName(), "Brig");
    EXPECT_EQ(offer.ToString(), "Sloop→Brig");
    entry->Upgrade();
    entry->Upgrade();
    // Starting from tier 1, the third upgrade has nowhere to go and leaves the tier at 3.
    entry->Upgrade();
    EXPECT_EQ(entry->currentTier, 3);
    EXPECT_FALSE(entry->CanUpgrade());
    EXPECT_EQ(entry->DisplayName(), "Frigate");

    game::ArmyShip empty(nullptr, 1);
    EXPECT_EQ(empty.DisplayName(), "Unknown");
    EXPECT_EQ(empty.Template(), nullptr);
    EXPECT_EQ(game::UpgradeOffer().DisplayName(), "Unknown");
    EXPECT_EQ(game::UpgradeOffer().UpgradeName(), "Unknown");
    // An empty name counts as missing, just like a null definition or an offer without an entry.
    ship.displayName.clear();
    EXPECT_EQ(game::ArmyShip(&ship, 1).DisplayName(), "Unknown");
}

}  // namespace
}  // namespace battletest
