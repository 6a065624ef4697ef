#pragma once
// The XP collected toward the next level, written to the store at every change.
#include <climits>

#include "engine/store/PreferencesStore.h"
#include "game/wallet/SaveChecks.h"

namespace game {

class XPSave {
  public:
    static constexpr const char* kAmountKey = "OB_XPSave_Amount";

    static XPSave Load() {
        XPSave save;
        save._amount = ReadCheckedInt(eng::PreferencesStore::Get(), kAmountKey, 0, 0, INT_MAX);
        return save;
    }

    int Amount() const { return _amount; }
    void SetAmount(int amount) {
        _amount = amount;
        eng::PreferencesStore::Get().SetInt(kAmountKey, amount);
    }

  private:
    int _amount = 0;
};

}  // namespace game
