#pragma once
// Saved progress of one card; every change is written to the store at once.
#include <memory>
#include <string>

#include "game/cards/DeckCardExampleConfig.h"

namespace game {

class DeckCardSave {
  public:
    using CardPtr = std::shared_ptr<DeckCardExampleConfig>;

    static std::string LevelKey(const std::string& id) { return "OB_DeckSave_Cardlvl_" + id; }
    static std::string AmountKey(const std::string& id) { return "OB_DeckSave_CardAmount_" + id; }
    static std::string IsNewKey(const std::string& id) { return "OB_DeckSave_IsNew_" + id; }
    // Copies a starter card comes with.
    static constexpr int kStarterCopies = 2;

    // Reads the card's progress. A starter card is never new and gets its starter copies once,
    // the first time it is loaded. With `writeStarterState` false (content running on built-in
    // defaults) those starter touches stay in memory.
    static std::shared_ptr<DeckCardSave> Load(CardPtr config, bool writeStarterState = true);

    CardPtr Config;

    int Level() const { return _level; }    // upgrades done
    int Amount() const { return _amount; }  // copies owned and not yet spent
    bool IsNew() const { return _isNew; }   // not looked at yet
    void SetLevel(int level);
    void SetAmount(int amount);
    void SetIsNew(bool isNew);

  private:
    int _level = 0;
    int _amount = 0;
    bool _isNew = true;
};

}  // namespace game
