/*
 * Reads weapon mounts from JSON into one loadout per tier. Problems go to the ContentReader as
 * errors, and a mount that caused one is left out while the rest of its list is still read.
 * ReadTierLoadouts calls ReadWeaponLoadout once per tier, and ForTier later picks the result.
 */
#include "game/weapons/WeaponLoadout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/content/ContentBounds.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {
// One table serves both lookups. A kind without a row prints as "?" and cannot be named in
// content; the error text below lists the names separately and must be kept in step.
constexpr struct {
    WeaponKind kind;
    const char* name;
} kKinds[] = {{WeaponKind::Arrow, "arrow"},
              {WeaponKind::Bomb, "bomb"},
              {WeaponKind::Cannon, "cannon"},
              {WeaponKind::Broadside, "broadside"},
              {WeaponKind::Shockwave, "shockwave"}};
}  // namespace

const char* WeaponKindName(WeaponKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    return "?";
}

// The match is exact, case included: "arrow" parses, "Arrow" gives nullopt.
std::optional<WeaponKind> ParseWeaponKind(const std::string& name) {
    for (const auto& k : kKinds) {
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

int WeaponLoadout::Count(WeaponKind kind) const {
    return static_cast<int>(std::count_if(mounts.begin(), mounts.end(),
                                          [kind](const WeaponMount& m) { return m.kind == kind; }));
}

WeaponLoadout ReadWeaponLoadout(const nlohmann::json& entry, const char* field,
                                game::ContentReader& reader) {
    WeaponLoadout loadout;
    const nlohmann::json* list = reader.Array(entry, field, false);
    // No list means an empty loadout, which is a ship without weapons.
    if (!list) return loadout;
    const std::string fieldName = field;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        // Gives errors a path to the entry: the second mount of tier 2 is weaponsTier2[1], its
        // offset weaponsTier2[1].at.
        const std::string where = fieldName + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            reader.Error(where, "is not an object");
            continue;
        }
        // Compared again at the end of the loop, so errors from earlier mounts do not count
        // against this one.
        const size_t errorsBefore = reader.Errors().size();
        WeaponMount m;
        const std::string kindName = reader.String(item, "kind");
        const auto kind = ParseWeaponKind(kindName);
        if (!kind) {
            reader.Error(where + ".kind", "\"" + kindName +
                                              "\" is not one of arrow, bomb, cannon, broadside, "
                                              "shockwave");
            continue;
        }
        m.kind = *kind;
        if (const auto it = item.find("at"); it != item.end()) {
            const auto offset = [&it](size_t i) {
                const auto& v = (*it)[i];
                return v.is_number() && std::abs(v.get<double>()) <= bounds::kMaxMountOffset;
            };
            // The array and size tests must come before offset(), which indexes into the value. An
            // absent "at" never gets here and keeps the default position.
            if (it->is_array() && it->size() == 2 && offset(0) && offset(1)) {
                m.at = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            } else {
                reader.Error(where + ".at", fmt::format("must be [x, y] with x and y in -{0}..{0}",
                                                        bounds::kMaxMountOffset));
            }
        }
        // Passing the mount's current value as fallback keeps WeaponMount's defaults for absent
        // fields. Every field is read whatever the kind, so a fuse out of range rejects even an
        // arrow mount.
        m.cooldown = reader.Float(item, "cooldown", m.cooldown, 0.0f, 60.0f);
        // The fallback is 0 so that AreaRadius can choose a radius by kind.
        m.range = reader.Float(item, "range", 0.0f, 0.0f, 50.0f);
        m.fireRate = reader.Float(item, "fireRate", m.fireRate, 0.1f, 60.0f);
        m.maxArrows = reader.Int(item, "maxArrows", m.maxArrows, 1, 100);
        m.bombCount = reader.Int(item, "bombCount", m.bombCount, 1, 20);
        m.dropInterval = reader.Float(item, "dropInterval", m.dropInterval, 0.0f, 10.0f);
        m.dropDelay = reader.Float(item, "dropDelay", m.dropDelay, 0.0f, 10.0f);
        m.blastRadius = reader.Float(item, "blastRadius", m.blastRadius, 0.1f, 50.0f);
        m.fuse = reader.Float(item, "fuse", m.fuse, 0.1f, 60.0f);
        m.speed = reader.Float(item, "speed", m.speed, 0.1f, 200.0f);
        m.delay = reader.Float(item, "delay", m.delay, 0.0f, 10.0f);
        m.waveRadius = reader.Float(item, "waveRadius", m.waveRadius, 0.1f, 50.0f);
        m.push = reader.Float(item, "push", m.push, 0.0f, 500.0f);
        m.waveDelay = reader.Float(item, "waveDelay", m.waveDelay, 0.0f, 10.0f);
        if (reader.Errors().size() == errorsBefore) loadout.mounts.push_back(m);
    }
    return loadout;
}

// Any tier other than 2 or 3 gets the first loadout, 0 and 4 included.
const WeaponLoadout& TierLoadouts::ForTier(int tier) const {
    if (tier == 3) return tier3;
    if (tier == 2) return tier2;
    return tier1;
}

// Tiers do not inherit from each other: an entry with only weaponsTier1 has no weapons at tiers 2
// and 3.
TierLoadouts ReadTierLoadouts(const nlohmann::json& entry, game::ContentReader& reader) {
    TierLoadouts tiers;
    tiers.tier1 = ReadWeaponLoadout(entry, "weaponsTier1", reader);
    tiers.tier2 = ReadWeaponLoadout(entry, "weaponsTier2", reader);
    tiers.tier3 = ReadWeaponLoadout(entry, "weaponsTier3", reader);
    return tiers;
}

}  // namespace game
