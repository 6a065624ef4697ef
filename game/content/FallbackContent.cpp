// Built-in stand-ins for the content files, used only when a shipped file cannot be read. They keep
// the starter ships' IDs (with battle stats, so a match can still be fought) so a player's starter
// cards stay recognisable.
#include <cstring>
#include <string>

#include "game/content/Content.h"

namespace game {

namespace {

// There are as many ships here as kDeck's maxSelectedCards allows, so change the two together.
// Each rarity must be a name RarityFromName knows. The raw string ends at the first closing
// parenthesis followed by a double quote, so no text inside may contain that pair.
constexpr const char* kShips = R"({
  "ships": [
    {"id": "ram_sloop", "name": "Ram Sloop", "description": "A light hull built to ram.",
     "rarity": "Common", "isDefault": true, "minLevelRequired": 0,
     "maxLife": 90, "meleeAttack": 30, "distanceAttack": 0, "displayName": "Ram Sloop",
     "tier1Template": "ram_sloop_T1", "tier2Template": "ram_sloop_T2",
     "tier3Template": "ram_sloop_T3", "rarityWeight": 10},
    {"id": "archer_brig", "name": "Archer Brig", "description": "Looses arrow volleys.",
     "rarity": "Common", "isDefault": true, "minLevelRequired": 0,
     "maxLife": 100, "meleeAttack": 15, "distanceAttack": 8, "displayName": "Archer Brig",
     "tier1Template": "archer_brig_T1", "tier2Template": "archer_brig_T2",
     "tier3Template": "archer_brig_T3", "rarityWeight": 10},
    {"id": "bomb_ketch", "name": "Bomb Ketch", "description": "Drops bombs on the way.",
     "rarity": "Common", "isDefault": true, "minLevelRequired": 0,
     "maxLife": 95, "meleeAttack": 12, "distanceAttack": 12, "displayName": "Bomb Ketch",
     "tier1Template": "bomb_ketch_T1", "tier2Template": "bomb_ketch_T2",
     "tier3Template": "bomb_ketch_T3", "rarityWeight": 10}
  ]
})";

// The three levels lists hold 13 values each, the same number as maxLevel; a new top level needs a
// value in every one of them. startLevelPerRarity holds four, as many as there are rarities in
// ReadRarity's message.
constexpr const char* kDeck = R"({
  "maxSelectedCards": 3,
  "maxLevel": 13,
  "levelsCost": [20, 50, 100, 200, 400, 700, 1200, 2000, 3500, 6000, 10000, 16000, 25000],
  "levelsCards": [2, 4, 10, 20, 50, 100, 200, 300, 400, 600, 800, 1000, 1500],
  "levelsXPGiven": [4, 5, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1000, 1500],
  "startLevelPerRarity": [0, 2, 4, 7]
})";

// The id "small" is named by defaultChest and freeChest here and by both cycles in kChestTimers,
// so renaming it means changing all of them. A curve with the single key [0, 4] is the shortest
// form ReadCurve accepts.
constexpr const char* kChests = R"({
  "softItem": {"id": "soft", "name": "Coins", "icon": "icon/coin"},
  "hardItem": {"id": "hard", "name": "Gems", "icon": "icon/gem"},
  "lootUpgradePercent": 0.1,
  "defaultChest": "small",
  "freeChest": "small",
  "chests": [
    {"id": "small", "name": "Small", "cardAmountCurve": [[0, 4]],
     "softAmountCurve": [[0, 20]], "minHard": 0, "maxHard": 0, "differentCardsCount": 2,
     "iconClosed": "chest/common/closed", "iconOpened": "chest/common/open",
     "duration": 180}
  ]
})";

// Both cycles list chests by id, and "small" is the only one kChests defines.
constexpr const char* kChestTimers = R"({
  "maxChests": 4,
  "initialCycle": ["small"],
  "recurringCycle": ["small"],
  "hardCurrencyPerHour": 10,
  "rvMinutesSkipped": 30
})";

constexpr const char* kXP = R"({
  "xpForNextLevel": [10, 25, 45, 75, 110, 160, 220, 300, 400, 520]
})";

}  // namespace

// Matches the bare file name exactly, case included, with no folder in front. The result points at
// a string literal, so it stays valid for the whole run and must not be freed.
const char* Content::FallbackText(const std::string& fileName) {
    if (fileName == "ships.json") return kShips;
    if (fileName == "deck.json") return kDeck;
    if (fileName == "chests.json") return kChests;
    if (fileName == "xp.json") return kXP;
    if (fileName == "chest_timers.json") return kChestTimers;
    // An unknown name still gives valid JSON: an object without fields, in which a required read
    // reports "missing".
    return "{}";
}

}  // namespace game
