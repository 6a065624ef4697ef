/*
 * Picks a ship's template, name and picture by tier, works out the stats shown for a card level,
 * and fills the battle fields from a JSON entry. The tier getters share one selection rule, and
 * the stat rows scale the base numbers that ReadBattleFields stores. ReadBattleFields needs ID and
 * Name to be set beforehand, because the id, the display name and the template names derive from
 * them.
 */
#include "game/cards/ShipDefinition.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/content/ContentBounds.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {

// Hands back a reference to one of its arguments, so pass objects that outlive the result, as the
// member strings do.
template <class T>
const T& ForTier(int tier, const T& t1, const T& t2, const T& t3) {
    if (tier == 3) return t3;
    if (tier == 2) return t2;
    return t1;
}

// Single precision, ties to even, as the battle rounds the same stats.
std::string StatAtLevel(int level, int base) {
    // At level 3 the factor is 1.3, so a base of 200 gives "260".
    return std::to_string(
        eng::math::RoundToInt(ShipDefinition::LevelMultiplier(level) * static_cast<float>(base)));
}

}  // namespace

const std::string& ShipDefinition::GetTemplateNameForTier(int tier) const {
    return ForTier(tier, tier1Template, tier2Template, tier3Template);
}

const eng::ObjectTemplate* ShipDefinition::GetTemplateForTier(int tier) const {
    const std::string& name = GetTemplateNameForTier(tier);
    return name.empty() ? nullptr : eng::World::FindTemplate(name);
}

const std::string& ShipDefinition::GetDisplayNameForTier(int tier) const {
    return ForTier(tier, displayName, displayNameTier2, displayNameTier3);
}

const std::string& ShipDefinition::GetIconCardForTier(int tier) const {
    return ForTier(tier, iconCardAdd, iconCardUpgradeTier2, iconCardUpgradeTier3);
}

std::vector<DeckCardExampleConfig::StatInfo> ShipDefinition::GetStats(int level) const {
    auto row = [level](const char* title, int base) {
        // The next level is computed without a cap, so the top level gets a second value too.
        // Level 0 with base 100 gives 100 and 110.
        return StatInfo{title, StatAtLevel(level, base), StatAtLevel(level + 1, base)};
    };
    return {row("Life", maxLife), row("Impact", meleeAttack), row("Cannon", distanceAttack)};
}

void ShipDefinition::ReadBattleFields(const nlohmann::json& entry, ContentReader& reader) {
    // One id serves both the card and the battle, so they can never disagree.
    id = ID;
    maxLife = reader.Int(entry, "maxLife", 0, 0, bounds::kMaxShipStat);
    meleeAttack = reader.Int(entry, "meleeAttack", 0, 0, bounds::kMaxShipStat);
    distanceAttack = reader.Int(entry, "distanceAttack", 0, 0, bounds::kMaxShipStat);
    // The fallback is the card's Name, or the field's present value when the card has no name.
    displayName = reader.String(entry, "displayName", Name.empty() ? displayName : Name);
    displayNameTier2 = reader.String(entry, "displayNameTier2", displayNameTier2);
    displayNameTier3 = reader.String(entry, "displayNameTier3", displayNameTier3);
    iconCardAdd = reader.String(entry, "iconCardAdd", "", true);
    iconCardUpgradeTier2 = reader.String(entry, "iconCardUpgradeTier2", "", true);
    iconCardUpgradeTier3 = reader.String(entry, "iconCardUpgradeTier3", "", true);
    // Templates are named after the ship and tier unless the entry names its own.
    tier1Template = reader.String(entry, "tier1Template", ID + "_T1");
    // For the ID "ship_x" the fallback is "ship_x_T2".
    tier2Template = reader.String(entry, "tier2Template", ID + "_T2");
    tier3Template = reader.String(entry, "tier3Template", ID + "_T3");
    rarityWeight = reader.Int(entry, "rarityWeight", 1, 0, bounds::kMaxDraftWeight);
}

}  // namespace game
