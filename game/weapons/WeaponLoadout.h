#pragma once
// What a ship carries at one tier: a list of weapon mounts read from the ship card's content, e.g.
//
//   "weaponsTier2": [
//     {"kind": "broadside", "at": [-0.45, 0.3]}, {"kind": "broadside", "at": [0.45, 0.3]},
//     {"kind": "arrow", "at": [0, 0], "range": 5.5, "fireRate": 1.2, "maxArrows": 4}
//   ]
//
// Kinds: "arrow", "bomb", "cannon" (aimed), "broadside" (fires at the end of the window) and
// "shockwave". Every other field is optional and falls back to the kind's own default.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {
class ContentReader;
}

namespace game {

enum class WeaponKind { Arrow, Bomb, Cannon, Broadside, Shockwave };

const char* WeaponKindName(WeaponKind kind);
std::optional<WeaponKind> ParseWeaponKind(const std::string& name);

struct WeaponMount {
    WeaponKind kind = WeaponKind::Cannon;
    eng::Vec2 at;           // on the hull, in the ship's local frame
    float cooldown = 0.4f;  // shooter cooldown, seconds
    float range = 0;        // detection circle radius; 0: the kind's default
    // arrows
    float fireRate = 1.5f;
    int maxArrows = 5;
    // bombs
    int bombCount = 1;
    float dropInterval = 0.2f;
    float dropDelay = 0.1f;
    float blastRadius = 2.5f;
    float fuse = 3.0f;
    // cannons (both kinds)
    float speed = 15.0f;
    float delay = 0.2f;  // broadside: from the end of the window to the shot
    // shockwave
    float waveRadius = 5.0f;
    float push = 25.0f;
    float waveDelay = 0.1f;
};

struct WeaponLoadout {
    std::vector<WeaponMount> mounts;
    bool empty() const { return mounts.empty(); }
    int Count(WeaponKind kind) const;
};

// Reads the list `field` of a ship entry; an absent field is an empty loadout. Problems are
// reported to `reader` and the faulty mount is left out.
WeaponLoadout ReadWeaponLoadout(const nlohmann::json& entry, const char* field,
                                game::ContentReader& reader);

// What one ship type carries at each tier. The ship card knows nothing of weapons: the content
// keeps these beside the cards, by the card's id, and the battle looks them up when it arms a ship.
struct TierLoadouts {
    WeaponLoadout tier1, tier2, tier3;
    // Tier 3 and 2 give their own; any other tier (0, 1, 4 ...) gives tier 1's, as the ship's
    // object templates do.
    const WeaponLoadout& ForTier(int tier) const;
};

// Reads "weaponsTier1", "weaponsTier2" and "weaponsTier3" of a ship entry.
TierLoadouts ReadTierLoadouts(const nlohmann::json& entry, game::ContentReader& reader);

}  // namespace game
