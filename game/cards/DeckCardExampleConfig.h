#pragma once
// A card: an item that is collected, levelled with coins and duplicate copies, and put in the
// deck. Every ship type of the game is one (ShipDefinition).
#include <string>
#include <vector>

#include "game/cards/Curve.h"
#include "game/cards/ItemConfig.h"

namespace game {

enum class StatsInfoType { Integer = 0, Percent = 1, Decimal = 2 };

class DeckCardExampleConfig : public ItemConfig {
  public:
    // One stat row of the card screen: the value at the card's level and at the next one.
    struct StatInfo {
        std::string Title;
        std::string Current;
        std::string Next;
        bool operator==(const StatInfo&) const = default;
    };

    std::string Icon;        // name of the card art
    bool IsDefault = false;  // starter card: owned from the first launch, fills an empty deck
    game::Rarity Rarity = game::Rarity::Common;
    Curve ScoreImprovement;
    Curve QuantityImprovement;
    bool RefillOthers = false;
    std::string Projectile;  // a projectile visual; unused by the battle

    // Adds the copies to the collection and reports them.
    void Collect(int amount, game::Rarity r) override;
    virtual std::vector<StatInfo> GetStats(int level) const;
    virtual std::string TypeToText() const { return "Characters"; }

    static StatInfo StatFromValues(int level, const Curve& curve, StatsInfoType statType,
                                   const std::string& desc);
};

}  // namespace game
