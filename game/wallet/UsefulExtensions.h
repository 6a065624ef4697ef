#pragma once
// Whole objects stored as JSON text under one key. T needs nlohmann-json's to_json/from_json
// (for a plain record: NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE with its public members).
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"

namespace game {

class UsefulExtensions {
  public:
    // The stored object, or `defaultReturn` when the key is missing or empty. Text that does not
    // parse as a T is logged and also gives `defaultReturn`; the stored text is left as it is so
    // nothing is lost.
    template <class T>
    static T GetClass(std::string_view key, T defaultReturn) {
        auto& store = eng::PreferencesStore::Get();
        if (!store.HasKey(key)) return defaultReturn;
        const std::string text = store.GetString(key);
        if (text.empty()) return defaultReturn;
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            eng::Log::Error(fmt::format(
                "Stored value under {} is not readable ({}); using the default", key, e.what()));
            return defaultReturn;
        }
    }

    // Writes the object as JSON text and flushes the store at once. When the object cannot be
    // serialised nothing is written and false is returned.
    template <class T>
    static bool SaveClass(std::string_view key, const T& classToSave) {
        std::string text;
        try {
            text = nlohmann::json(classToSave).dump();
        } catch (const nlohmann::json::exception& e) {
            eng::Log::Error(fmt::format("Could not save {} ({})", key, e.what()));
            return false;
        }
        auto& store = eng::PreferencesStore::Get();
        store.SetString(key, text);
        store.Flush();
        return true;
    }
};

}  // namespace game
