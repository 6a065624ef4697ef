// Ships on the water: spawn points per round, turn registration, upgrades swapped in place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/turns/ShipAI.h"
#include "game/turns/TurnManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Runs the battle manager through its drafts and checks what lands on the water: a pick adds an
// army entry, the entry is spawned on a free point, and an upgrade swaps the ship where it floats.
// Most tests first build a field, then step the runtime until the manager waits for a choice, so
// picks are made only when it can take them. The last two call the spawning and lookup methods
// directly, without a draft.
class Spawning : public BattleTest {
  protected:
    void SetUp() override {
        for (const char* id : {"sloop", "brig", "ketch", "galley"}) AddShip(id);
        MakeDeck({"sloop", "brig", "ketch"}, {"galley"});
    }
    static std::string BaseName(const ShipUnit& unit) {
        std::string name = unit.gameObject().name();
        // Instances are named after their template plus "(Clone)", so "brig_T2(Clone)" gives
        // "brig_T2". A name without the suffix comes back whole, as find then returns npos.
        return name.substr(0, name.find("(Clone)"));
    }
};

TEST_F(Spawning, EachPointServesOncePerRoundUntilTheSideRunsOut) {
    // Six player points are more than three ships need, while two computer points are too few, so
    // one draft covers both the plain and the wrap-around case.
    MakeField({.playerSpawns = 6, .aiSpawns = 2});
    eng::LogCapture log;
    ASSERT_TRUE(PlayDrafts());
    // A set drops repeats, so a size of 3 means three different points were taken; the positions
    // below confirm it for the ships themselves.
    std::set<const eng::Transform*> used;
    for (auto& p : manager->UsedPlayerSpawns()) used.insert(p.Get());
    EXPECT_EQ(used.size(), 3u);
    std::set<std::pair<float, float>> positions;
    for (auto& unit : manager->allyUnits())
        positions.insert({unit->transform().position().x, unit->transform().position().y});
    EXPECT_EQ(positions.size(), 3u);
    // Two points for three computer ships: the third starts the list over.
    EXPECT_EQ(log.Count("[InGameManager] Todos los spawns de Enemy han sido usados. Reiniciando "
                        "lista."),
              1);
    // The first two ships use up both points, the list is cleared, and the third ship takes one
    // again, leaving a single used point.
    EXPECT_EQ(manager->UsedAiSpawns().size(), 1u);

    // The next round starts from a clean list and respawns the whole army, 0.2 s apart.
    SinkAll(Team::Enemy);
    // Cleared before the round ends, so the records read below belong to the next round only.
    log.Clear();
    ASSERT_TRUE(FinishRound());
    ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingShipPick(); }, 20));
    EXPECT_TRUE(log.Contains("[InGameManager] Spawns usados limpiados para nueva ronda"));
    std::vector<int64_t> frames;
    for (auto& r : log.Records()) {
        // rfind with position 0 matches only at the start of the message, which makes it a prefix
        // test.
        if (r.message.rfind("[InGameManager] Jugador (Previo) - Spawneada unidad", 0) == 0)
            frames.push_back(r.frame);
    }
    ASSERT_EQ(frames.size(), 3u);
    // At 60 frames a second, 0.2 s is 12 frames; one frame of slack covers rounding of the delay.
    EXPECT_NEAR(static_cast<double>(frames[1] - frames[0]), 12.0, 1.0);
    EXPECT_NEAR(static_cast<double>(frames[2] - frames[1]), 12.0, 1.0);
    EXPECT_TRUE(log.ContainsSubstring("[InGameManager] Jugador (Previo) - Spawneada unidad 3/3: "));
}

// New and upgraded ships pop in by their picture; their hull and weapon areas are full size from
// the first physics step, so the physics never sees a zero-size shape.
TEST_F(Spawning, ShipsPopInByPictureWithFullSizeColliders) {
    MakeField();
    eng::LogCapture log;
    // The hull's size on the water, from a copy of each tier made apart at full scale.
    auto fullHull = [](const eng::ObjectTemplate* t) {
        eng::GameObject* copy = eng::World::Instantiate(*t, {100, 100, 0});
        // The size is copied out before the object is destroyed, so the result doesn't depend on
        // the copy's lifetime.
        const eng::Vec2 size = copy->GetComponent<eng::Collider2D>()->bounds().size;
        eng::World::Destroy(copy);
        return size;
    };
    // Must run before any other step after the ship appears, or the picture may have grown past
    // the 0.9 limit. A failed ASSERT in here leaves only this lambda, and the test goes on.
    auto checkOnFirstStep = [&](ShipUnit& ship, const char* what) {
        auto* hull = ship.GetComponent<eng::Collider2D>();
        ASSERT_NE(hull, nullptr);
        eng::Transform* picture = ship.GetComponent<game::ShipAI>()->Visual();
        ASSERT_NE(picture, nullptr);
        runtime.Step();  // includes the first physics steps
        EXPECT_FLOAT_EQ(ship.transform().localScale().x, 1.0f) << what;
        EXPECT_LT(picture->localScale().x, 0.9f) << what << ": the picture is still popping in";
        const eng::ObjectTemplate* t =
            Ship(ship.GetShipDefinitionId())
                ->GetTemplateForTier(BaseName(ship).ends_with("_T2") ? 2 : 1);
        const eng::Vec2 expected = fullHull(t);
        EXPECT_NEAR(hull->bounds().size.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(hull->bounds().size.y, expected.y, 1e-4f) << what;
        for (auto* area : ship.gameObject().GetComponentsInChildren<eng::Collider2D>())
            EXPECT_GT(area->bounds().size.x, 0.0f) << what << ": " << area->gameObject().name();
    };

    ASSERT_TRUE(runtime.RunUntil([&] { return manager->IsWaitingShipPick(); }, 10));
    manager->ChooseShip(0);
    ASSERT_TRUE(runtime.RunUntil([&] { return !manager->allyUnits().empty(); }, 2));
    // A Ref can be asked whether its ship is still alive, which is checked after the 0.4 s below
    // before the ship is used again.
    eng::Ref<ShipUnit> drafted = manager->allyUnits().front().Get();
    checkOnFirstStep(*drafted, "drafted");
    runtime.RunSeconds(0.4);
    ASSERT_TRUE(drafted.Alive());
    EXPECT_FLOAT_EQ(drafted->GetComponent<game::ShipAI>()->Visual()->localScale().x, 1.0f);

    // On to the upgrade draft: the upgraded ship is swapped in and checked the same way.
    ASSERT_TRUE(runtime.RunUntil(
        [&] {
            // The condition also acts: whenever a ship pick is open it takes the first card, which
            // carries the run through the remaining drafts to the upgrade offers.
            if (manager->IsWaitingShipPick()) manager->ChooseShip(0);
            return manager->IsWaitingUpgradePick();
        },
        30));
    manager->ChooseUpgrade(0);
    ShipUnit* upgraded = nullptr;
    // The swap is finished when ChooseUpgrade returns, so the new ship is looked up without a step
    // in between and the check still sees its first one.
    for (auto& unit : manager->allyUnits())
        if (unit.Alive() && BaseName(*unit).ends_with("_T2")) upgraded = unit.Get();
    ASSERT_NE(upgraded, nullptr);
    checkOnFirstStep(*upgraded, "upgraded");
    EXPECT_FALSE(log.ContainsSubstring("radius is zero"));
    EXPECT_FALSE(log.ContainsSubstring("is left out of the simulation"));
}

TEST_F(Spawning, SpawnOrdersFollowThePointsAndSurviveAnUpgrade) {
    MakeField({.withTurnManager = true});
    auto* turns = game::TurnManager::Instance();
    ASSERT_NE(turns, nullptr);
    // Orders by position, taken when the upgrade offers arrive (before anything is swapped).
    std::vector<std::pair<eng::Vec3, int>> before;
    // The listener is added before the drafts run, since the offers arrive during PlayDrafts.
    // Position serves as the key because the upgraded ship is a new object, so its pointer can't
    // be matched with the old one.
    manager->OnOfferUpgrades.Add([&](const std::vector<game::UpgradeOffer>&) {
        for (auto& unit : manager->allyUnits())
            before.emplace_back(unit->transform().position(), turns->GetUnitSpawnOrder(unit.Get()));
    });
    eng::LogCapture log;
    ASSERT_TRUE(PlayDrafts());
    ASSERT_EQ(before.size(), 3u);

    // Recomputes the order from where the ship floats: position to nearest point, then point to
    // index. This ties the registered order to the point, not to the sequence of spawning.
    auto orderOfPoint = [&](const ShipUnit& unit, Team team) {
        return manager->GetSpawnOrderIndex(
            manager->GetSpawnFromPosition(unit.transform().position(), team), team);
    };
    int upgraded = 0;
    for (auto& unit : manager->allyUnits()) {
        const int order = turns->GetUnitSpawnOrder(unit.Get());
        EXPECT_GE(order, 0);
        EXPECT_LT(order, 6);
        EXPECT_EQ(order, orderOfPoint(*unit, Team::Ally));
        if (BaseName(*unit).ends_with("_T2")) {
            ++upgraded;
            bool matched = false;
            for (auto& [position, kept] : before) {
                if (eng::Vec3::Distance(position, unit->transform().position()) < 1e-3f) {
                    EXPECT_EQ(order, kept);
                    matched = true;
                }
            }
            EXPECT_TRUE(matched) << "the upgraded ship moved";
        }
    }
    EXPECT_EQ(upgraded, 1);
    for (auto& unit : manager->enemyUnits()) {
        const int order = turns->GetUnitSpawnOrder(unit.Get());
        // Computer orders are 1000 plus the point's index, so with six points they run from 1000
        // to 1005 and can't collide with the player's 0 to 5.
        EXPECT_GE(order, 1000);
        EXPECT_LT(order, 1006);
        EXPECT_EQ(order, orderOfPoint(*unit, Team::Enemy));
    }
    EXPECT_TRUE(log.ContainsSubstring("[InGameManager] Preservando spawn order: "));
    EXPECT_TRUE(
        log.ContainsSubstring("[InGameManager] Barco upgradeado registrado con spawn order: "));
}

TEST_F(Spawning, UpgradingOneOfIdenticalShipsSwapsTheFirstOnTheWater) {
    MakeField();
    // With one ship in the pool all three picks give a brig, so the army entries share a template
    // and only their index tells them apart.
    manager->shipPool = {Ship("brig")};
    ASSERT_TRUE(runtime.RunUntil(
        [&] {
            if (manager->IsWaitingShipPick()) manager->ChooseShip(0);
            return manager->IsWaitingUpgradePick();
        },
        30));
    ASSERT_EQ(manager->allyUnits().size(), 3u);
    const eng::Vec3 first = manager->allyUnits().front()->transform().position();
    ASSERT_EQ(manager->CurrentUpgradeOffers().size(), 3u);
    // Choose the army's last entry: the search by template still swaps the first brig.
    int last = -1;
    // Offers needn't be in army order, so the one for entry 2 is found by its armyIndex; last
    // stays -1 if there is none.
    for (size_t i = 0; i < 3; ++i)
        if (manager->CurrentUpgradeOffers()[i].armyIndex == 2) last = static_cast<int>(i);
    ASSERT_GE(last, 0);
    eng::LogCapture log;
    manager->ChooseUpgrade(last);
    // The army entry chosen is the one that gains the tier, even though the ship replaced in the
    // scene is the first brig.
    EXPECT_EQ(manager->GetPlayerArmy()[2]->currentTier, 2);
    EXPECT_TRUE(log.Contains("[InGameManager] Upgrading brig from T1 to T2"));
    EXPECT_TRUE(log.Contains("[InGameManager] Replaced brig T1 → T2 in scene"));
    EXPECT_TRUE(log.Contains("[DraftUpgrades] Player upgradó: brig→brig II"));
    int tier2 = 0;
    for (auto& unit : manager->allyUnits()) {
        if (BaseName(*unit) == "brig_T2") {
            ++tier2;
            EXPECT_LT(eng::Vec3::Distance(unit->transform().position(), first), 1e-3f);
            // Tier 2 at level 0 gives 100 × 1.5 = 150, so the replacement has had its combat stats
            // set.
            EXPECT_EQ(unit->MaxLife(), 150);
        }
    }
    EXPECT_EQ(tier2, 1);
    EXPECT_EQ(manager->allyUnits().size(), 3u);
}

TEST_F(Spawning, MissingPiecesSkipOnlyTheShipConcerned) {
    MakeField();
    eng::LogCapture log;
    game::ArmyShip noTemplate(Ship("galley"), 1);
    // Changed after the army entry was made and still effective, because the template is looked up
    // through the definition at spawn time.
    Ship("galley")->tier1Template = "nothing_registered";
    EXPECT_EQ(manager->SpawnOneShip(&noTemplate, manager->playerDraftSpawns[0].Get(), Team::Ally),
              nullptr);
    EXPECT_EQ(manager->SpawnOneShip(nullptr, manager->playerDraftSpawns[0].Get(), Team::Ally),
              nullptr);
    // One warning for each of the two failed calls above.
    EXPECT_EQ(log.Messages(eng::LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(manager->allyUnits().empty());

    // A template without a ShipUnit still makes a ship, but one that is never tracked.
    eng::World::RegisterTemplate({"bare_hull", [](eng::GameObject&) {}});
    Ship("galley")->tier1Template = "bare_hull";
    EXPECT_EQ(manager->SpawnOneShip(&noTemplate, manager->playerDraftSpawns[0].Get(), Team::Ally),
              nullptr);
    // The null result doesn't mean that nothing was created: the object stays in the world, though
    // the manager doesn't list it.
    EXPECT_NE(eng::World::Find("bare_hull(Clone)"), nullptr);
    EXPECT_TRUE(log.Contains("[InGameManager] El template bare_hull no tiene ShipUnit"));
    EXPECT_TRUE(manager->allyUnits().empty());
}

TEST_F(Spawning, SpawnOrderAndNearestPointLookups) {
    MakeField({.playerSpawns = 3, .aiSpawns = 3});
    auto& p = manager->playerDraftSpawns;
    auto& e = manager->aiDraftSpawns;
    EXPECT_EQ(manager->GetSpawnOrderIndex(p[2].Get(), Team::Ally), 2);
    EXPECT_EQ(manager->GetSpawnOrderIndex(e[1].Get(), Team::Enemy), 1001);
    // A point outside the side's list takes the running fallback counter.
    const int fallback = InGameManager::globalSpawnOrder;
    EXPECT_EQ(manager->GetSpawnOrderIndex(e[0].Get(), Team::Ally), fallback);
    EXPECT_EQ(InGameManager::globalSpawnOrder, fallback + 1);
    // Nearest point; the earlier one on a tie.
    const eng::Vec3 between = (p[0]->position() + p[1]->position()) * 0.5f;
    // The midpoint is equally far from both points, so an equal distance must not replace the
    // point found first.
    EXPECT_EQ(manager->GetSpawnFromPosition(between, Team::Ally), p[0].Get());
    EXPECT_EQ(manager->GetSpawnFromPosition(p[2]->position() + eng::Vec3{0.1f, 0, 0}, Team::Ally),
              p[2].Get());
}

}  // namespace
}  // namespace battletest
