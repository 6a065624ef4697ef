/*
 * Plugs int into SavedValue: the traits supply the store calls and the marker, and SavedInt adds
 * reading by plain conversion.
 */
#pragma once
#include <limits>
#include <string>

#include "game/wallet/SaveChecks.h"
#include "game/wallet/SavedValue.h"

namespace game {

struct SavedIntTraits {
    using ValueType = int;
    static constexpr bool kUsesSentinel = true;
    static int NotLoaded() { return std::numeric_limits<int>::min(); }
    static int Read(eng::PreferencesStore& store, const std::string& key, int fallback) {
        // The full range lets every stored integer through; narrower limits come from
        // SetValidRange, which SavedValue applies after this read.
        return ReadCheckedInt(store, key, fallback, INT_MIN, INT_MAX);
    }
    static void Write(eng::PreferencesStore& store, const std::string& key, int value) {
        store.SetInt(key, value);
    }
    static std::string Text(int value) { return std::to_string(value); }
};

class SavedInt : public SavedValue<SavedIntTraits> {
  public:
    using SavedValue::SavedValue;
    operator int() { return Value(); }  // NOLINT: reads like the number it stores
};

}  // namespace game
