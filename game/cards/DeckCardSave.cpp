#include "game/cards/DeckCardSave.h"

#include <climits>

#include "engine/store/PreferencesStore.h"
#include "game/wallet/SaveChecks.h"

namespace game {

std::shared_ptr<DeckCardSave> DeckCardSave::Load(CardPtr config, bool writeStarterState) {
    auto save = std::make_shared<DeckCardSave>();
    save->Config = config;
    auto& store = eng::PreferencesStore::Get();
    const std::string& id = config->ID;
    save->_level = ReadCheckedInt(store, LevelKey(id), 0, 0, INT_MAX);
    save->_amount = ReadCheckedInt(store, AmountKey(id), 0, 0, INT_MAX);
    save->_isNew = ReadCheckedFlag(store, IsNewKey(id), true);
    if (!config->IsDefault) return save;

    if (save->_isNew) {
        if (writeStarterState)
            save->SetIsNew(false);
        else
            save->_isNew = false;
    }
    // The starter copies are granted once and stored: granting them in memory whenever the stored
    // amount is 0 would hand out two free copies on every launch after they were spent.
    if (save->_level == 0 && save->_amount == 0 && !store.HasKey(AmountKey(id))) {
        if (writeStarterState)
            save->SetAmount(kStarterCopies);
        else
            save->_amount = kStarterCopies;
    }
    return save;
}

void DeckCardSave::SetLevel(int level) {
    _level = level;
    eng::PreferencesStore::Get().SetInt(LevelKey(Config->ID), level);
}

void DeckCardSave::SetAmount(int amount) {
    _amount = amount;
    eng::PreferencesStore::Get().SetInt(AmountKey(Config->ID), amount);
}

void DeckCardSave::SetIsNew(bool isNew) {
    _isNew = isNew;
    eng::PreferencesStore::Get().SetInt(IsNewKey(Config->ID), isNew ? 1 : 0);
}

}  // namespace game
