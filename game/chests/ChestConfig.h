#pragma once
// One kind of chest ("crate" on screen): how its contents are rolled for a player level.
#include <string>
#include <vector>

#include "game/cards/Curve.h"
#include "game/cards/Rarity.h"
#include "game/chests/ChestLoot.h"

namespace game {

class ChestConfig {
  public:
    // A share of the card copies guaranteed at a rarity.
    struct ForcedRarity {
        game::Rarity Rarity = game::Rarity::Common;
        float percent = 0;  // fraction of the card count, 0 to 1
    };

    std::string ID;    // looked up without regard to letter case
    std::string Name;  // the kind alone ("Small"): screens add "Crate"
    bool CanIncreaseRarity = true;
    Curve CardAmountCurve;  // player level -> card copies
    Curve SoftAmountCurve;  // player level -> coins
    int MinHard = 0;
    int MaxHard = 0;  // never drawn itself
    int DifferentCardsCount = 0;
    std::string IconClosed;
    std::string IconOpened;
    std::vector<ForcedRarity> ForcedRarities;
    std::vector<ChestLoot::Loot> ForcedLoot;  // when not empty: exactly these, nothing rolled
    bool CanRVMore = false;
    float Duration = 0;  // unlock time in a timed slot, minutes
};

}  // namespace game
