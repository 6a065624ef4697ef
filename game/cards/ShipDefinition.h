#pragma once
// A ship type. Ships are cards: the card fields above (ID, Name, Rarity, IsDefault, ...) are
// collected, levelled and put in the deck like any card, and the battle reads the fields below.
// They are plain numbers and names; what the battle makes of them is the battle's own code, so
// card data never includes it. The weapons a ship carries are not card data at all: the content
// keeps them beside the cards, by card id (GameContent::WeaponsFor).
//
// Content: one entry of content/ships.json. ContentLoader reads the card fields and then calls
// ReadBattleFields with the same JSON entry for the battle's plain fields.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/cards/DeckCardExampleConfig.h"

namespace eng {
struct ObjectTemplate;
}

namespace game {

class ContentReader;

class ShipDefinition : public DeckCardExampleConfig {
  public:
    // ---- battle fields below -----------------------------------------------------------------
    std::string id =
        "ship_x";            // ship type id; equals the card's ID (the battle looks cards up by it)
    int maxLife = 0;         // life at card level 0, tier 1
    int meleeAttack = 0;     // ram damage at card level 0, tier 1
    int distanceAttack = 0;  // weapon damage at card level 0, tier 1
    std::string displayName = "Basic Ship";
    std::string displayNameTier2 = "Enhanced Ship";
    std::string displayNameTier3 = "Elite Ship";
    std::string iconCardAdd;  // offer card pictures, by name
    std::string iconCardUpgradeTier2;
    std::string iconCardUpgradeTier3;
    std::string tier1Template;  // ship object templates, by registered name
    std::string tier2Template;
    std::string tier3Template;
    int rarityWeight = 1;  // draft weight; below 1 counts as 1

    // Tier 3 and 2 give their own entries; any other tier (0, 1, 4 ...) gives tier 1's.
    const std::string& GetTemplateNameForTier(int tier) const;
    const eng::ObjectTemplate* GetTemplateForTier(int tier) const;  // null when not registered
    const std::string& GetDisplayNameForTier(int tier) const;
    const std::string& GetIconCardForTier(int tier) const;

    // The factor a card power level scales the base stats by; the battle's stats use it too.
    static float LevelMultiplier(int powerLevel) { return powerLevel * 0.1f + 1.0f; }

    // "Life", "Impact" and "Cannon" at power level `level` and the next one.
    std::vector<StatInfo> GetStats(int level) const override;
    std::string TypeToText() const override { return "Barcos"; }

    // Reads the battle's fields of one ships.json entry; errors go to `reader`, which names the
    // file and the entry.
    void ReadBattleFields(const nlohmann::json& entry, ContentReader& reader);
};

}  // namespace game
