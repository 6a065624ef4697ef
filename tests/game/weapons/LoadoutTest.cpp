// Weapons per tier from the ship cards: reading the mounts, rejecting bad ones, mounting them on a
// ship, and the shipped content itself (every armed card armed at every tier, growing with it).
#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "game/content/Content.h"
#include "game/content/ContentReader.h"
#include "game/weapons/ArrowShooter.h"
#include "game/weapons/BombDropShooter.h"
#include "game/weapons/CannonDelayed.h"
#include "game/weapons/CannonShooter2D.h"
#include "game/weapons/ShipWeapons.h"
#include "game/weapons/ShockwaveShooter.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using game::WeaponKind;
using game::WeaponLoadout;
using nlohmann::json;

namespace {

// The text must be valid JSON with its mounts under "weaponsTier1", the one field read here.
// Malformed text makes json::parse throw, which fails the test before the reader sees anything;
// faults in the content are gathered in `reader`, which the caller checks.
WeaponLoadout Read(const char* text, game::ContentReader& reader) {
    return game::ReadWeaponLoadout(json::parse(text), "weaponsTier1", reader);
}

// Each mount gives only some of its fields, so the checks cover both kinds of value: those taken
// from the text, and those filled in because the text leaves them out, such as the arrow's fire
// rate of 1.5 and the shockwave's radius of 5.
TEST(WeaponLoadoutTest, ReadsMountsWithTheKindsDefaults) {
    game::ContentReader reader("ships.json");
    WeaponLoadout loadout = Read(R"({"weaponsTier1": [
        {"kind": "arrow", "at": [0.5, -1], "range": 5, "maxArrows": 2},
        {"kind": "bomb", "bombCount": 3},
        {"kind": "shockwave"}]})",
                                 reader);
    EXPECT_TRUE(reader.Ok());
    ASSERT_EQ(loadout.mounts.size(), 3u);
    EXPECT_EQ(loadout.mounts[0].kind, WeaponKind::Arrow);
    EXPECT_EQ(loadout.mounts[0].at, eng::Vec2(0.5f, -1));
    EXPECT_FLOAT_EQ(loadout.mounts[0].range, 5);
    EXPECT_EQ(loadout.mounts[0].maxArrows, 2);
    EXPECT_FLOAT_EQ(loadout.mounts[0].fireRate, 1.5f);
    EXPECT_EQ(loadout.mounts[1].bombCount, 3);
    EXPECT_FLOAT_EQ(loadout.mounts[1].dropDelay, 0.1f);
    EXPECT_FLOAT_EQ(loadout.mounts[2].waveRadius, 5.0f);
    EXPECT_TRUE(Read("{}", reader).empty()) << "no field: an unarmed ship";
}

// `text` holds a whole card with two mounts, the faulty one first and a plain bomb second.
struct BadMountCase {
    const char* name;
    const char* text;
};

class BadMountTest : public ::testing::TestWithParam<BadMountCase> {};

// Because the faulty mount comes first, reading has to carry on past it to reach the bomb. A
// reader that stopped at the first fault would return 0 mounts, and one that kept the fault would
// return 2.
TEST_P(BadMountTest, FaultyMountIsLeftOutAndReported) {
    game::ContentReader reader("ships.json");
    WeaponLoadout loadout = Read(GetParam().text, reader);
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(loadout.mounts.size(), 1u) << "the good mount stays";
}

// The faults differ in depth: an entry that is no object at all, a kind that is missing or
// unknown, and a known kind with a bad field. Even one bad field, like a position with a single
// number or a bomb count of 0, drops the whole mount instead of falling back to a default.
INSTANTIATE_TEST_SUITE_P(
    BadMounts, BadMountTest,
    ::testing::Values(
        BadMountCase{"unknown_kind", R"({"weaponsTier1": [{"kind": "laser"}, {"kind": "bomb"}]})"},
        BadMountCase{"no_kind", R"({"weaponsTier1": [{"range": 2}, {"kind": "bomb"}]})"},
        BadMountCase{"not_an_object", R"({"weaponsTier1": [3, {"kind": "bomb"}]})"},
        BadMountCase{"bad_position",
                     R"({"weaponsTier1": [{"kind": "arrow", "at": [1]}, {"kind": "bomb"}]})"},
        BadMountCase{"zero_bombs",
                     R"({"weaponsTier1": [{"kind": "bomb", "bombCount": 0}, {"kind": "bomb"}]})"},
        BadMountCase{
            "text_for_number",
            R"({"weaponsTier1": [{"kind": "cannon", "speed": "fast"}, {"kind": "bomb"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

class MountTest : public WeaponsFixture {};

TEST_F(MountTest, EachMountBecomesAnArmedChildListedOnTheShip) {
    game::ContentReader reader("ships.json");
    WeaponLoadout loadout = Read(R"({"weaponsTier1": [
        {"kind": "arrow", "range": 4}, {"kind": "bomb"}, {"kind": "cannon", "at": [0, 0.3]},
        {"kind": "broadside", "at": [0.4, 0]}, {"kind": "shockwave", "waveRadius": 3}]})",
                                 reader);
    ASSERT_TRUE(reader.Ok());
    TestShip ship = MakeShip("Flagship", "Enemy", {0, 0});
    eng::World::Batch([&] { game::ShipWeapons::Mount(*ship.object, ship.ai, loadout); });
    // One shooter for each of the five mounts. The lookups that follow show that they are five
    // different types and not one type repeated.
    ASSERT_EQ(ship.ai->shooters.size(), 5u);
    EXPECT_NE(ship.object->GetComponentInChildren<game::ArrowShooter>(), nullptr);
    EXPECT_NE(ship.object->GetComponentInChildren<game::BombDropShooter>(), nullptr);
    EXPECT_NE(ship.object->GetComponentInChildren<game::CannonShooter2D>(), nullptr);
    EXPECT_NE(ship.object->GetComponentInChildren<game::CannonDelayed>(), nullptr);
    auto* wave = ship.object->GetComponentInChildren<game::ShockwaveShooter>();
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->shockwaveRadius, 3);
    EXPECT_EQ(wave->ParentShip(), ship.ai);
    // The cast gives null for any other shape, so this tells a box from, say, a circle.
    auto* gun = ship.object->GetComponentInChildren<game::CannonShooter2D>();
    EXPECT_NE(dynamic_cast<eng::BoxCollider2D*>(gun->TriggerCollider()), nullptr)
        << "the aimed gun watches a box";
    for (auto& shooter : ship.ai->shooters) {
        auto* weapon = dynamic_cast<game::Shooter*>(shooter.Get());
        ASSERT_NE(weapon, nullptr);
        // Rocks and cliffs pick their victims by the ship layer. A weapon's area on that layer
        // would let a hazard act on a ship as soon as its reach, and not its hull, touched the
        // edge.
        EXPECT_NE(weapon->gameObject().layer(), game::WeaponLayers::ShipLayer())
            << "weapon areas are not hulls";
        if (dynamic_cast<game::CannonDelayed*>(weapon)) {
            EXPECT_EQ(weapon->TriggerCollider(), nullptr) << "the broadside needs no area";
        } else {
            ASSERT_NE(weapon->TriggerCollider(), nullptr);
            EXPECT_TRUE(weapon->TriggerCollider()->isTrigger());
        }
        // Set through the base type on every weapon; the check after the loop reads the
        // shockwave's own damage field to see that the value got there.
        weapon->SetDamage(17);
    }
    EXPECT_EQ(wave->shockwaveDamage, 17);
    EXPECT_FALSE(log.ContainsSubstring("Muzzle no asignado"));
    EXPECT_FALSE(log.ContainsSubstring("no asignado en")) << "complete setups, no warnings";
}

// A rough measure of a loadout's might: muzzles first, then the reach of its areas.
struct Might {
    // Every mount counts as one muzzle, whatever its kind.
    int muzzles = 0;
    float reach = 0;
};

// Sums the mounts into one Might. The reach mixes different measures, so it only serves to compare
// tiers of the same card. The switch has no default: a new kind would count as a muzzle but add no
// reach until it gets a case here.
Might MightOf(const WeaponLoadout& loadout) {
    Might m;
    for (const game::WeaponMount& mount : loadout.mounts) {
        ++m.muzzles;
        switch (mount.kind) {
            case WeaponKind::Arrow:
            case WeaponKind::Cannon:
                m.reach += mount.range;
                break;
            case WeaponKind::Bomb:
                // Counts each bomb's blast, so 3 bombs of radius 2 give 6, and a tier can grow by
                // either number.
                m.reach += mount.blastRadius * mount.bombCount;
                break;
            case WeaponKind::Broadside:
                // A flat 1, as a broadside has no area of its own to measure. A tier that changes
                // only a broadside's other values therefore does not count as stronger.
                m.reach += 1;
                break;
            case WeaponKind::Shockwave:
                m.reach += mount.waveRadius;
                break;
        }
    }
    return m;
}

TEST(ShippedContentTest, EveryArmedCardHasWeaponsAtEveryTierGrowingWithTheTier) {
    const game::GameContent content = game::Content::LoadFrom(game::Content::SourceContentDir());
    ASSERT_TRUE(content.Ok) << (content.Errors.empty() ? "" : content.Errors.front());
    // One slot per weapon kind, indexed by the enum's value. A new kind needs a larger array and a
    // higher bound in the last loop, or the count below would write past the end.
    int kinds[5] = {};
    for (const auto& ship : content.Ships) {
        SCOPED_TRACE(ship->id);
        const bool armed = ship->distanceAttack > 0;
        Might previous;
        for (int tier = 1; tier <= 3; ++tier) {
            const WeaponLoadout& loadout = content.WeaponsFor(*ship, tier);
            // Works both ways: a card with a distance attack must have weapons at every tier, and
            // a card without one must have none.
            EXPECT_EQ(!loadout.empty(), armed) << "tier " << tier;
            const Might m = MightOf(loadout);
            if (tier > 1 && armed) {
                EXPECT_GE(m.muzzles, previous.muzzles) << "tier " << tier;
                // Going from 2 muzzles with reach 8, a tier passes with 2 and reach 9, or with 3
                // and reach 5. It fails with 2 and reach 8, as it must gain something, and the
                // check above fails it with 1 muzzle whatever the reach.
                EXPECT_TRUE(m.muzzles > previous.muzzles || m.reach > previous.reach)
                    << "tier " << tier << " is no stronger than the one below";
            }
            // Moved on at the end of each round, so tier 3 is measured against tier 2 and not
            // against tier 1.
            previous = m;
            for (const auto& mount : loadout.mounts) ++kinds[static_cast<int>(mount.kind)];
        }
    }
    // Looks across all cards and tiers together, so one mount anywhere is enough for a kind to
    // pass.
    for (int k = 0; k < 5; ++k) {
        EXPECT_GT(kinds[k], 0) << game::WeaponKindName(static_cast<WeaponKind>(k))
                               << " is carried by no card";
    }
}

}  // namespace
