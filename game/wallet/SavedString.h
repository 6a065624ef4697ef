/*
 * Plugs text into SavedValue, with the traits supplying the checked read, the write and the form
 * ToString returns.
 */
#pragma once
#include <string>

#include "game/wallet/SaveChecks.h"
#include "game/wallet/SavedValue.h"

namespace game {

struct SavedStringTraits {
    using ValueType = std::string;
    // Any text could be a real value, so none can serve as a marker; SavedValue keeps its own
    // flag, and NotLoaded() only fills the cache until the first read.
    static constexpr bool kUsesSentinel = false;
    static std::string NotLoaded() { return {}; }
    static std::string Read(eng::PreferencesStore& store, const std::string& key,
                            const std::string& fallback) {
        return ReadCheckedString(store, key, fallback);
    }
    static void Write(eng::PreferencesStore& store, const std::string& key,
                      const std::string& value) {
        store.SetString(key, value);
    }
    static std::string Text(const std::string& value) { return value; }
};

// No implicit conversion: text is read through Value().
class SavedString : public SavedValue<SavedStringTraits> {
  public:
    using SavedValue::SavedValue;
};

}  // namespace game
