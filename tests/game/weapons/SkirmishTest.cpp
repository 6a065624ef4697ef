// A close skirmish of real ship templates from the shipped cards: every kind of weapon the cards
// carry fires during the ships' attack windows.
#include "game/battle/ShipTemplates.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/weapons/MapHazards.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;

namespace {

class SkirmishTest : public WeaponsFixture {
  protected:
    game::GameContent content = game::Content::LoadFrom(game::Content::SourceContentDir());

    // Returns null after a recorded failure when the card is unknown, because a fatal gtest
    // assertion cannot be used in a function that returns a value. The caller has to check each
    // pointer before using it.
    game::ShipAI* Spawn(const char* id, int tier, game::Team team, eng::Vec2 at) {
        auto def = content.FindShip(id);
        EXPECT_NE(def, nullptr) << id;
        if (!def) return nullptr;
        game::ShipTemplates::Register(def);
        eng::GameObject* ship =
            eng::World::Instantiate(*def->GetTemplateForTier(tier), {at.x, at.y, 0});
        // The side is set on the new instance, so one card's template can serve either team.
        ship->GetComponent<game::ShipUnit>()->SetupTeam(team);
        return ship->GetComponent<game::ShipAI>();
    }
};

TEST_F(SkirmishTest, EveryWeaponKindFiresWhenItsShipIsLaunchedNearEnemies) {
    eng::GameObject* field = eng::GameObject::Create("SeaField");
    game::BuildMapHazards(field->transform());
    std::vector<game::ShipAI*> ships = {
        Spawn("dreadnought", 3, game::Team::Ally, {-1.0f, -4.5f}),
        Spawn("archer_brig", 1, game::Team::Ally, {1.2f, -4.5f}),
        Spawn("thunder_monitor", 2, game::Team::Ally, {0, -3.2f}),
        Spawn("bomb_ketch", 1, game::Team::Enemy, {-0.8f, -1.6f}),
        Spawn("gunner_corvette", 1, game::Team::Enemy, {1.0f, -1.8f}),
    };
    rt.Step();
    for (game::ShipAI* ship : ships) {
        // Stops the test here if a Spawn failed, before the null pointer is used.
        ASSERT_NE(ship, nullptr);
        if (eng::Rigidbody2D* body = ship->Rigidbody()) body->WakeUp();
        ship->EnableAttacksForThisLaunch(1.0f);
    }
    // Runs well past the 1 s windows, since shockwaves go off only after their window ends and
    // balls need time to reach a hull.
    rt.RunSeconds(4.0);
    // The log is the evidence: each fragment belongs to one kind of event, and one occurrence from
    // any ship is enough, so exact shot counts may change freely.
    EXPECT_GT(LogCount("[ArrowShooter] Archers_0 disparó flecha"), 0);
    EXPECT_GT(LogCount("completó drop"), 0);
    EXPECT_GT(LogCount("[CannonShooter2D] SwivelGun_"), 0);
    EXPECT_GT(LogCount("disparó cañonazo"), 0);
    EXPECT_GT(LogCount("ejecutó shockwave"), 0);
    EXPECT_GT(LogCount("[CannonBall] Impacto en"), 0);
    // The streamed message is evaluated only when the check fails, so element 0 is read only if
    // there is an error to show.
    EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty())
        << log.Messages(eng::LogLevel::Error)[0];
}

}  // namespace
