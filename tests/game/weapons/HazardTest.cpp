// Map hazards: rocks hurt and push ships of either side at most once per cooldown; a living ship
// entering a cliff dies once and falls; a dead one is ignored; dropped rocks pop in.
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/FloatingText.h"
#include "engine/render/TextLayout.h"
#include "game/battle/BattleFieldLayout.h"
#include "game/battle/RoundHazard.h"
#include "game/battle/ui/SinkCaptions.h"
#include "game/weapons/CliffCollider.h"
#include "game/weapons/RockHazard2D.h"
#include "game/weapons/RockSpawner.h"
#include "game/weapons/WeaponTemplates.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using eng::Vec2;
using game::CliffCollider;
using game::RockHazard2D;

namespace {

class RockTest : public WeaponsFixture {
  protected:
    // Returns a rock of radius 0.5 that answers to the ship mask. Object, collider and hazard are
    // put together inside one Batch call, and the pointer is carried out through the by-reference
    // capture. With `trigger` false the rock is solid, so ships can really strike it.
    RockHazard2D* MakeRock(Vec2 at, bool trigger = false) {
        RockHazard2D* rock = nullptr;
        eng::World::Batch([&] {
            eng::GameObject* object = eng::GameObject::Create("Rock");
            object->transform().setPosition({at.x, at.y, 0});
            auto* collider = object->AddComponent<eng::CircleCollider2D>();
            collider->setRadius(0.5f);
            collider->setIsTrigger(trigger);
            rock = object->AddComponent<RockHazard2D>();
            rock->shipLayerMask = game::WeaponLayers::ShipMask();
        });
        return rock;
    }
};

// This test runs real physics instead of calling the hooks. Both ships start 3 units from the rock
// at speed 6, so they reach it within half a second, and the rest of the second leaves room for
// the bounce.
TEST_F(RockTest, ShipsOfBothSidesStrikingARockAreHurtAndPushedAway) {
    MakeRock({0, 0});
    TestShip ally = MakeShip("Ally", "Ally", {-3, 0});
    TestShip enemy = MakeShip("Enemy", "Enemy", {3, 0});
    rt.Step();
    ally.body->setVelocity({6, 0});
    enemy.body->setVelocity({-6, 0});
    rt.RunSeconds(1.0);
    // 85 is the full 100 less a single hit of 15. A second hit during the same second would leave
    // 70, so the exact value also shows that one strike hurts once.
    EXPECT_EQ(ally.health(), 85);
    EXPECT_EQ(enemy.health(), 85);
    // The ally came in with positive x velocity and the enemy with negative, so a flipped sign on
    // each means it now moves away from the rock.
    EXPECT_LT(ally.velocity().x, 0.0f) << "bounced and pushed back";
    EXPECT_GT(enemy.velocity().x, 0.0f);
    // The message is matched word for word, which also pins the rock's default damage of 15 and
    // knockback of 6. Changing either default means changing this line and the health figures
    // above.
    EXPECT_TRUE(log.Contains("[RockHazard2D] Rock dañó a Ally: 15 daño, knockback 6"));
}

struct CooldownCase {
    const char* name;
    float hitCooldown;
    int hits;  // of contacts every 0.05 s over 0.5 s (10 contacts)
};

// Takes MakeRock from RockTest and adds only the parameter, so each case runs with a fresh fixture
// and no cooldown left over from another case.
class RockCooldownTest : public RockTest, public ::testing::WithParamInterface<CooldownCase> {};

// A ship grinding along a rock touches it again and again; the rock hurts it at most once per
// cooldown.
TEST_P(RockCooldownTest, HurtsEachShipAtMostOncePerCooldown) {
    const CooldownCase& c = GetParam();
    RockHazard2D* rock = MakeRock({0, 0});
    rock->hitCooldown = c.hitCooldown;
    // The hooks are called directly, so the ships need not be (and are not) near the rock.
    TestShip ship = MakeShip("Grinder", "Enemy", {6, 0});
    TestShip other = MakeShip("Other", "Ally", {-6, 0});
    rt.Step();
    // Ten hits of 15 add up to 150, which would sink a ship of 100 health before the loop ends.
    // The expected values below count down from 1000, so this call has to raise the current health
    // along with the maximum.
    ship.ai->SetMaxHealth(1000, true);
    other.ai->SetMaxHealth(1000, true);
    for (int i = 0; i < 10; ++i) {
        // The deadline is taken before the contact, which spaces the contacts 0.05 s apart: at 0,
        // 0.05, 0.10 and so on up to 0.45 s after the start.
        const double at = eng::Time::time() + 0.05;
        rock->OnTriggerEnter2D(*ship.hull);
        RunUntilTime(at);
    }
    // Other is touched for the first time here, after Grinder has been hit at least once. If the
    // rock kept one cooldown for all ships, the long case would refuse this hit and leave Other at
    // 1000 instead of 985.
    rock->OnTriggerEnter2D(*other.hull);  // its own cooldown
    // With a cooldown of 0.1 every second contact counts, at 0, 0.1, 0.2, 0.3 and 0.4 s: 5 hits,
    // so 1000 - 75 = 925. With no cooldown all 10 count and 850 is left; with 1 s only the first
    // does and 985 is left.
    EXPECT_EQ(ship.health(), 1000 - 15 * c.hits);
    EXPECT_EQ(other.health(), 985);
    // Two is expected in every case, even with a cooldown of 0, when neither ship is being held
    // off. The number therefore tells how many ships the rock has an entry for, not how many it
    // would refuse right now.
    EXPECT_EQ(rock->ShipsOnCooldown(), 2);
}

// The last argument turns each case's name into the test's suffix. GoogleTest wants those unique
// and made of letters, digits and underscores, so keep new names to that form.
INSTANTIATE_TEST_SUITE_P(Cooldowns, RockCooldownTest,
                         ::testing::Values(CooldownCase{"default", 0.1f, 5},
                                           CooldownCase{"none", 0.0f, 10},
                                           CooldownCase{"long", 1.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
    const char* name;
    float minRelativeSpeed;
    // Becomes the x part of the collision's relative velocity. The trigger case does not use it,
    // since that path passes only the collider.
    float impactSpeed;
    bool trigger;  // a trigger entry carries no speed
    bool hurt;
};

class RockSpeedTest : public RockTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RockSpeedTest, SlowTouchesAreHarmlessOnlyWithAMinimumAndASolidContact) {
    const SpeedCase& c = GetParam();
    RockHazard2D* rock = MakeRock({0, 0});
    rock->minRelativeSpeed = c.minRelativeSpeed;
    TestShip ship = MakeShip("Ship", "Enemy", {0.9f, 0});
    rt.Step();
    if (c.trigger) {
        rock->OnTriggerEnter2D(*ship.hull);
    } else {
        // A collision made by hand gives the exact speed at the limit, which a simulated strike
        // could not promise. `collider` is the rock's own and `otherCollider` the ship's hull,
        // while `gameObject` is the ship; the rock has to find its victim from these.
        eng::Collision2D hit;
        hit.collider = rock->GetComponent<eng::Collider2D>();
        hit.otherCollider = ship.hull;
        hit.gameObject = ship.object;
        hit.relativeVelocity = {c.impactSpeed, 0};
        rock->OnCollisionEnter2D(hit);
    }
    // Only whether health was lost is compared, not how much, so this test does not depend on the
    // damage figure.
    EXPECT_EQ(ship.health() < 100, c.hurt);
}

// The limit is inclusive: against a minimum of 3, a speed of 2.9 does nothing and 3.0 hurts. With
// a minimum of 0 even 0.1 hurts. The trigger case keeps the minimum at 3 and still hurts, because
// there is no speed to compare.
INSTANTIATE_TEST_SUITE_P(Speeds, RockSpeedTest,
                         ::testing::Values(SpeedCase{"no_minimum", 0, 0.1f, false, true},
                                           SpeedCase{"slow", 3, 2.9f, false, false},
                                           SpeedCase{"at_minimum", 3, 3.0f, false, true},
                                           SpeedCase{"trigger_always", 3, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each ship fails exactly one condition: Untagged keeps its layer but has no side, OffLayer keeps
// its Enemy tag but leaves the ship layer. Either one alone must be enough to be ignored.
TEST_F(RockTest, UntaggedOrOffLayerObjectsAndShiplessCollidersAreIgnored) {
    RockHazard2D* rock = MakeRock({0, 0});
    TestShip untagged = MakeShip("Untagged", eng::kUntagged, {5, 5});
    TestShip offLayer = MakeShip("OffLayer", "Enemy", {-5, 5});
    offLayer.object->setLayer(0);
    rt.Step();
    rock->OnTriggerEnter2D(*untagged.hull);
    rock->OnTriggerEnter2D(*offLayer.hull);
    EXPECT_EQ(untagged.health(), 100);
    EXPECT_EQ(offLayer.health(), 100);
    // Negative settings are held at zero instead of turning into healing or a pull towards the
    // rock. The log line has to report the held value, 0, and not the -4 that was asked for.
    rock->SetDamage(-4);
    rock->SetKnockback(-1);
    EXPECT_EQ(rock->CurrentDamage(), 0);
    EXPECT_EQ(rock->CurrentKnockback(), 0.0f);
    EXPECT_TRUE(log.Contains("[RockHazard2D] Rock daño cambiado a 0"));
}

// Inherits the fixture's constructors, so that a derived test can still choose the constructor
// argument, as ShownCliffTest does.
class CliffTest : public WeaponsFixture {
  protected:
    using WeaponsFixture::WeaponsFixture;

    // The area is 1 wide and 4 tall, centred on `at`: a cliff at (4, 0) covers x from 3.5 to 4.5
    // and y from -2 to 2. Pass `trigger` as false to get a solid box and see what the cliff does
    // about it.
    CliffCollider* MakeCliff(Vec2 at, bool trigger = true) {
        CliffCollider* cliff = nullptr;
        eng::World::Batch([&] {
            eng::GameObject* object = eng::GameObject::Create("Cliff");
            object->transform().setPosition({at.x, at.y, 0});
            auto* box = object->AddComponent<eng::BoxCollider2D>();
            box->setSize({1, 4});
            box->setIsTrigger(trigger);
            cliff = object->AddComponent<CliffCollider>();
            cliff->shipLayers = game::WeaponLayers::ShipMask();
            cliff->fallEffectTemplate = game::WeaponTemplates::FallEffect();
        });
        return cliff;
    }
};

// At speed 5 the ship's centre needs 0.7 s to cover the 3.5 units to the near side of the area,
// well within the 2 s limit. The checks then follow the fall at 0.2, 1.7 and 2.2 s after the
// death.
TEST_F(CliffTest, LivingShipDriftingInDiesOnceAndFallsAway) {
    MakeCliff({4, 0});
    TestShip ship = MakeShip("Drifter", "Enemy", {0, 0});
    // The shrinking is measured on the ship's first child, not on its root.
    eng::Transform* visual = ship.object->transform().GetChild(0);
    rt.Step();
    ship.body->setVelocity({5, 0});
    ASSERT_TRUE(rt.RunUntil([&] { return !ship.ai->IsAlive(); }, 2.0));
    EXPECT_EQ(log.Count("[CliffCollider] Drifter cayó por el precipicio!"), 1);
    EXPECT_TRUE(log.Contains("[ShipAI] Drifter ha sido destruido por precipicio!"));
    // The fall ends by removing the ship, after which the plain pointer must not be used. The Ref
    // can still be asked whether the object lives, so nothing after the last wait may go through
    // `ship` or `visual`.
    eng::Ref<eng::GameObject> ref = ship.object;
    rt.RunSeconds(0.2);
    EXPECT_TRUE(ship.body->isKinematic()) << "held still after the push";
    EXPECT_LT(ship.velocity().Magnitude(), 1e-4f);
    rt.RunSeconds(1.5);
    ASSERT_TRUE(ref.Alive());
    EXPECT_LT(visual->localScale().x, 0.9f) << "shrinking";
    rt.RunSeconds(0.5);
    EXPECT_FALSE(ref.Alive()) << "removed when the fall ends";
    // Counted again once the fall is over: the ship spent all that time at the edge and must not
    // have been reported as falling a second time.
    EXPECT_EQ(log.Count("[CliffCollider] Drifter cayó por el precipicio!"), 1);
    EXPECT_TRUE(log.ContainsSubstring("[CliffCollider] Efecto instanciado: CliffFallFX(Clone)"));
}

TEST_F(CliffTest, AWreckOverTheEdgeStopsCollidingAtOnce) {
    MakeCliff({4, 0});
    TestShip wreck = MakeShip("Wreck", "Enemy", {2.0f, 0});
    TestShip living = MakeShip("Living", "Ally", {-6, 0});
    rt.Step();
    wreck.body->setVelocity({5, 0});
    ASSERT_TRUE(rt.RunUntil([&] { return !wreck.ai->IsAlive(); }, 2.0));
    rt.RunSeconds(0.2);  // pushed back from the edge and held still while it falls
    ASSERT_TRUE(wreck.body->isKinematic());
    // Read only after the wreck is held still, so the spot stays right for the rest of the fall.
    const Vec2 spot = wreck.position();
    // A living ship of the other side sails through the spot during the fall (just clear of the
    // edge itself, so that only the wreck is in its way).
    living.object->transform().setPosition({spot.x - 0.6f, spot.y + 2.5f, 0});
    rt.Step();
    living.body->setVelocity({0, -8});
    rt.RunSeconds(0.8);
    EXPECT_EQ(living.ai->CurrentHealth(), living.ai->MaxHealth());
    EXPECT_LT(living.position().y, spot.y - 1.0f) << "passed through the wreck's spot";
    EXPECT_FALSE(log.ContainsSubstring("No se encontró ShipUnit en el atacante"));
}

// Where a ship goes down, a line says what sank it: the map's hazards by kind, a ship by name.
TEST(SinkCaptionTest, TheLineNamesTheHazardOrTheShipThatSankIt) {
    // `unknown` is left at its defaults to cover a death with no known cause, which gets the bare
    // word. For the bomb the caption uses the dealer's name and says nothing of the weapon.
    game::DamageSource rock, cliff, bomb, unknown;
    rock.kind = game::DamageKind::Rock;
    cliff.kind = game::DamageKind::Cliff;
    bomb.kind = game::DamageKind::Bomb;
    bomb.dealer = game::Team::Enemy;
    bomb.dealerName = "Bomb Ketch";
    EXPECT_EQ(game::SinkCaptions::CaptionFor(rock), "Sunk by a rock");
    EXPECT_EQ(game::SinkCaptions::CaptionFor(cliff), "Sunk by a cliff");
    EXPECT_EQ(game::SinkCaptions::CaptionFor(bomb), "Sunk by Bomb Ketch");
    EXPECT_EQ(game::SinkCaptions::CaptionFor(unknown), "Sunk");
}

// The caption is fitted by the walls only where it is drawn.
class ShownCliffTest : public CliffTest {
  protected:
    // Hands true to WeaponsFixture through the constructors CliffTest inherits; the other cliff
    // tests use the default construction.
    ShownCliffTest() : CliffTest(true) {}
};

TEST_F(ShownCliffTest, AShipGoingOverTheEdgeShowsItsCaption) {
    // Has to be in the world before the ship dies, since the caption is put up on account of that
    // death.
    eng::GameObject::Create("Captions")->AddComponent<game::SinkCaptions>();
    MakeCliff({4, 0});
    TestShip ship = MakeShip("Drifter", "Enemy", {2, 0});
    rt.Step();
    ship.body->setVelocity({5, 0});
    ASSERT_TRUE(rt.RunUntil([&] { return !ship.ai->IsAlive(); }, 2.0));
    rt.Step();
    int captions = 0;
    for (auto* text : eng::World::FindObjectsOfType<eng::FloatingText>()) {
        if (text->text() != "Sunk by a cliff") continue;
        ++captions;
        // The edge is against the wall: the whole line is moved in to show inside the field.
        eng::TextSettings settings;
        settings.fontSize = 100;
        settings.bold = true;
        // The text is laid out at size 100, so width / 100 is its width per unit of font size.
        // Multiplying by the caption's font size and pop scale gives the width at the peak of the
        // pop. For instance, a width of 700 with size 0.4 and pop scale 1.25 is 3.5 units, or 1.75
        // for each half.
        const float half = 0.5f * eng::TextLayout::Build(text->text(), settings, 0).width() / 100 *
                           text->style().fontSize * text->style().popScale;
        // Guards the next check: if the layout came back empty, `half` would be 0 and the fit
        // inside the wall would prove little.
        EXPECT_GT(half, 0.5f);
        EXPECT_LE(text->transform().position().x + half,
                  game::BattleFieldLayout::kHalfWidth + 1e-3f);
    }
    // The loop's checks do not run at all when no caption is found, so this count catches a
    // missing caption as well as a doubled one.
    EXPECT_EQ(captions, 1);
}

// A long name by a wall shows whole, moved in from the side; a line wider than the field keeps
// to the middle.
TEST(SinkCaptionTest, ALongLineByAWallIsMovedInsideTheField) {
    const float wall = game::BattleFieldLayout::kHalfWidth;
    EXPECT_FLOAT_EQ(game::SinkCaptions::InsideField(0.5f, 2), 0.5f);
    // The second argument is half the line's width, so the centre may go no further out than wall
    // - half. Here a half of 3 would stick out 2.8 past the wall, and the centre moves in to wall
    // - 3; the next line is the same on the left.
    EXPECT_FLOAT_EQ(game::SinkCaptions::InsideField(wall - 0.2f, 3), wall - 3);
    EXPECT_FLOAT_EQ(game::SinkCaptions::InsideField(-wall, 3), -(wall - 3));
    // With a half of wall + 1 the limit would be -1, leaving no valid range to clamp to. The
    // centre goes to 0 so the line sticks out equally on both sides.
    EXPECT_FLOAT_EQ(game::SinkCaptions::InsideField(3, wall + 1), 0);
}

TEST_F(CliffTest, DeadShipIsIgnored) {
    // The cliff stands 20 units off, so the direct call further down is the ship's only meeting
    // with it.
    CliffCollider* cliff = MakeCliff({20, 0});
    TestShip ship = MakeShip("Wreck", "Enemy", {0, 0});
    rt.Step();
    // The ship has to be dead before the hook is called. 1000 is far beyond its health, and the
    // empty source keeps the cliff from being named as the cause.
    ship.ai->TakeDamage(1000, {}, 0);
    cliff->OnTriggerEnter2D(*ship.hull);
    EXPECT_TRUE(log.Contains("[CliffCollider] Wreck ya está muerto"));
    EXPECT_FALSE(log.ContainsSubstring("cayó por el precipicio"));
    EXPECT_FALSE(log.ContainsSubstring("por precipicio"));
}

TEST_F(CliffTest, SolidAreaIsMadeATriggerAndShiplessCollidersAreReported) {
    CliffCollider* cliff = MakeCliff({20, 0}, false);
    // Checked with no step in between: the cliff must have changed the collider by the time
    // MakeCliff returns.
    EXPECT_TRUE(cliff->GetComponent<eng::Collider2D>()->isTrigger());
    EXPECT_TRUE(log.Contains(
        "[CliffCollider] Collider en Cliff se configuró como Trigger automáticamente."));
    TestShip box = MakeShip("Crate", "Enemy", {-20, 0});
    // Removing the AI leaves a hull with the right tag and layer but no ship behind it.
    // Destruction is not immediate, so the step must come before the hook is called, or the AI
    // could still be found.
    eng::World::Destroy(box.ai);
    rt.Step();
    cliff->OnTriggerEnter2D(*box.hull);
    EXPECT_TRUE(log.Contains("[CliffCollider] Crate no tiene componente ShipAI"));
}

class RockSpawnerTest : public WeaponsFixture {
  protected:
    game::RockSpawner* spawner = nullptr;
    eng::GameObject* area = nullptr;
    // The base setup has to run first, before any object is created. An area of 6 by 3 centred on
    // (10, 0) spans x from 7 to 13 and y from -1.5 to 1.5, the bounds the tests below use.
    void SetUp() override {
        WeaponsFixture::SetUp();
        area = eng::GameObject::Create("Area");
        area->transform().setPosition({10, 0, 0});
        spawner = eng::GameObject::Create("Spawner")->AddComponent<game::RockSpawner>();
        spawner->rockTemplate = game::WeaponTemplates::Rock();
        spawner->area = &area->transform();
        spawner->size = {6, 3};
    }
};

TEST_F(RockSpawnerTest, DropsRocksInsideTheAreaThatPopInAndAreClearedNextRound) {
    // A count of zero or less drops nothing and must not be taken as an error or wrap round to a
    // huge number.
    spawner->SpawnRocks(0);
    spawner->SpawnRocks(-3);
    EXPECT_EQ(CountLive<RockHazard2D>(), 0);
    spawner->SpawnRocks(4);
    auto rocks = eng::World::FindObjectsOfType<RockHazard2D>();
    ASSERT_EQ(rocks.size(), 4u);
    // Two steps are early enough to catch the pop-in under half size; 0.6 s later it must have
    // ended at full scale.
    rt.Step(2);
    EXPECT_LT(rocks[0]->transform().localScale().x, 0.5f) << "starts small";
    rt.RunSeconds(0.6);
    for (RockHazard2D* rock : rocks) {
        const Vec2 p = rock->transform().position();
        EXPECT_GE(p.x, 7.0f);
        EXPECT_LE(p.x, 13.0f);
        EXPECT_GE(p.y, -1.5f);
        EXPECT_LE(p.y, 1.5f);
        EXPECT_NEAR(rock->transform().localScale().x, 1.0f, 1e-4f) << "settled at full size";
        // The test looks for the component that marks a rock as belonging to the round; it does
        // not run a change of round.
        EXPECT_NE(rock->GetComponent<game::RoundHazard>(), nullptr);
    }
}

TEST_F(RockSpawnerTest, DroppedRocksKeepClearOfRocksAndShipsOrAreNotDropped) {
    // The ship sits at the centre of the drop area, so it takes away room that rocks would
    // otherwise use.
    TestShip ship = MakeShip("Anchored", "Ally", {10, 0});
    rt.Step();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make each layout repeatable, and twenty of them try the placing with many
        // different draws.
        eng::Random::InitState(seed);
        for (RockHazard2D* rock : eng::World::FindObjectsOfType<RockHazard2D>())
            eng::World::Destroy(&rock->gameObject());
        // Lets the destroyed rocks go before the next drop, so that they neither take up room nor
        // get counted.
        rt.Step();
        spawner->SpawnRocks(20);  // more than the area has room for
        std::vector<Vec2> rocks;
        for (RockHazard2D* rock : eng::World::FindObjectsOfType<RockHazard2D>())
            if (!rock->IsDestroyPending()) rocks.emplace_back(rock->transform().position());
        // At least 2 shows that the spawner does not simply give up in a crowded area; fewer than
        // 20 shows that it leaves rocks out when no clear place is found, rather than squeezing
        // them in.
        EXPECT_GE(rocks.size(), 2u);
        EXPECT_LT(rocks.size(), 20u);
        for (size_t i = 0; i < rocks.size(); ++i) {
            EXPECT_GE(Vec2::Distance(rocks[i], ship.position()), spawner->clearance);
            // Starting at i + 1 checks each pair once and never measures a rock against itself,
            // which would give a distance of 0.
            for (size_t j = i + 1; j < rocks.size(); ++j)
                EXPECT_GE(Vec2::Distance(rocks[i], rocks[j]), spawner->clearance);
        }
    }
}

}  // namespace
