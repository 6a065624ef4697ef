#pragma once
// The deck slots and the progress of every card.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/DeckCardSave.h"
#include "game/cards/DeckGlobalConfig.h"
#include "game/cards/InsertionOrderedMap.h"

namespace game {

class DeckSave {
  public:
    static std::string SelectedKey(int index) {
        return "OB_DeckSave_Selected_" + std::to_string(index);
    }

    // Reads the slots and every card's progress; an empty deck is filled with the starter cards.
    static DeckSave Load(const DeckGlobalConfig& config);

    // Entry i: the ID of the card in slot i, or empty text for an empty slot.
    std::vector<std::string> SelectedItems;
    InsertionOrderedMap<std::shared_ptr<DeckCardSave>> Cards;  // card-list order

    // Nothing for an index outside the slots.
    std::optional<std::string> GetSelectedItemID(int index) const;
    // Logs and changes nothing for an index outside the slots.
    void SetSelectedItemID(const std::string& id, int index);
};

}  // namespace game
