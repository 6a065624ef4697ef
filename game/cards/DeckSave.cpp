/*
 * Restores the deck slots and each card's progress from the preferences store and writes slot
 * changes back. The config must be loaded first, since its card table decides which stored IDs
 * count and which cards get a save entry. Loading sets the number of slots, and later index checks
 * go by that size.
 */
#include "game/cards/DeckSave.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"

namespace game {

DeckSave DeckSave::Load(const DeckGlobalConfig& config) {
    DeckSave save;
    auto& store = eng::PreferencesStore::Get();
    // With fallback content the starter deck and starter copies are set in memory only, leaving
    // the stored progress as it was.
    const bool persist = !config.IsFallback;
    for (int j = 0; j < std::max(config.MaxSelectedCards, 0); ++j) {
        // A slot naming a card this build does not have reads as empty; the stored text stays.
        std::string id = store.GetString(SelectedKey(j), "");
        save.SelectedItems.push_back(config.AllConfigsDic.Contains(id) ? id : std::string{});
    }
    for (const auto& [id, card] : config.AllConfigsDic)
        save.Cards.Set(id, DeckCardSave::Load(card, persist));

    const bool anySelected = std::any_of(save.SelectedItems.begin(), save.SelectedItems.end(),
                                         [](const std::string& id) { return !id.empty(); });
    // One known card in any slot is enough to keep the deck as stored. If all slots were emptied,
    // the starters fill them again on the next load.
    if (anySelected) return save;

    // First launch (or only unknown cards stored): the starter cards form the deck.
    for (const auto& [id, card] : config.AllConfigsDic) {
        if (!card->IsDefault) continue;
        auto slot = std::find(save.SelectedItems.begin(), save.SelectedItems.end(), std::string{});
        // Starters beyond the number of slots are left out. With three slots and two starters,
        // slots 0 and 1 are filled and slot 2 stays empty.
        if (slot == save.SelectedItems.end()) break;
        const int index = static_cast<int>(slot - save.SelectedItems.begin());
        if (persist)
            save.SetSelectedItemID(id, index);
        else
            *slot = id;
    }
    return save;
}

std::optional<std::string> DeckSave::GetSelectedItemID(int index) const {
    if (index < 0 || index >= static_cast<int>(SelectedItems.size())) return std::nullopt;
    return SelectedItems[static_cast<size_t>(index)];
}

// Updates memory and store together but raises no event; DeckManager::SetSelectedCard does that.
void DeckSave::SetSelectedItemID(const std::string& id, int index) {
    if (index < 0 || index >= static_cast<int>(SelectedItems.size())) {
        eng::Log::Error(fmt::format("Trying to save index {} in a {} parameters list", index,
                                    SelectedItems.size()));
        return;
    }
    SelectedItems[static_cast<size_t>(index)] = id;
    eng::PreferencesStore::Get().SetString(SelectedKey(index), id);
}

}  // namespace game
