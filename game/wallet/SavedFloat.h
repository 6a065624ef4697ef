#pragma once
#include <fmt/format.h>

#include <limits>
#include <string>

#include "game/wallet/SaveChecks.h"
#include "game/wallet/SavedValue.h"

namespace game {

struct SavedFloatTraits {
    using ValueType = float;
    static constexpr bool kUsesSentinel = true;
    // The lowest finite float marks "not read yet".
    static float NotLoaded() { return std::numeric_limits<float>::lowest(); }
    static float Read(eng::PreferencesStore& store, const std::string& key, float fallback) {
        return ReadCheckedFloat(store, key, fallback);
    }
    static void Write(eng::PreferencesStore& store, const std::string& key, float value) {
        store.SetFloat(key, value);
    }
    // Shortest text that reads back as the same float ("0.1", "2", "1e+20").
    static std::string Text(float value) { return fmt::format("{}", value); }
};

class SavedFloat : public SavedValue<SavedFloatTraits> {
  public:
    using SavedValue::SavedValue;
    operator float() { return Value(); }  // NOLINT: reads like the number it stores
};

}  // namespace game
