#include "game/battle/ShipPowerLevel.h"

#include <algorithm>
#include <vector>

#include "game/cards/DeckManager.h"
#include "game/cards/ShipDefinition.h"

namespace game {

int ShipPowerLevel(const ShipDefinition* definition) {
    if (!definition) return 0;
    game::DeckManager* deck = game::DeckManager::Instance();
    if (!deck) return 0;
    // The card view answers for owned and unowned cards alike: an unowned card sits at saved
    // level 0, so its power level is its rarity's starting level.
    if (auto card = deck->GetCardInstance(definition->id)) return card->GetPowerLevel();
    // A ship outside the card list (no card at all): the start level of its rarity, as a card of
    // that rarity would have when first collected.
    const std::vector<int>* starts = deck->Config ? &deck->Config->StartLevelPerRarity : nullptr;
    if (!starts || starts->empty()) return 0;
    const size_t rarity = static_cast<size_t>(std::max(0, static_cast<int>(definition->Rarity)));
    return (*starts)[std::min(rarity, starts->size() - 1)];
}

}  // namespace game
