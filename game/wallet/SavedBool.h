#pragma once
#include <string>

#include "game/wallet/SaveChecks.h"
#include "game/wallet/SavedValue.h"

namespace game {

// Stored as an integer: 1 is true, any other integer false.
struct SavedBoolTraits {
    using ValueType = bool;
    static constexpr bool kUsesSentinel = false;
    static bool NotLoaded() { return false; }
    static bool Read(eng::PreferencesStore& store, const std::string& key, bool fallback) {
        return ReadCheckedFlag(store, key, fallback);
    }
    static void Write(eng::PreferencesStore& store, const std::string& key, bool value) {
        store.SetInt(key, value ? 1 : 0);
    }
    static std::string Text(bool value) { return value ? "True" : "False"; }
};

class SavedBool : public SavedValue<SavedBoolTraits> {
  public:
    using SavedValue::SavedValue;
    operator bool() { return Value(); }  // NOLINT: reads like the flag it stores
};

}  // namespace game
