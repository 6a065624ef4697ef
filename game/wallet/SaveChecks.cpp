/*
 * Reads one key as an integer, flag, float or text and puts the default in place of a value that
 * cannot be used. The readers share one order: ask the store what kind of value it holds, return
 * the default if the key is missing, reset a wrong kind, and only then fetch the value.
 * ReadCheckedInt adds a range test, and ReadCheckedFlag goes through it.
 */
#include "game/wallet/SaveChecks.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {
namespace {

using Kind = eng::PreferencesStore::ValueKind;

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Integer:
            return "an integer";
        case Kind::Float:
            return "a float";
        case Kind::Text:
            return "text";
        default:
            return "a value of no readable type";
    }
}

std::string WrongType(Kind found, const char* wanted) {
    return fmt::format("holds {}, not {}", KindName(found), wanted);
}

}  // namespace

void ReportSavedValueReset(std::string_view key, std::string_view problem,
                           std::string_view defaultText) {
    eng::Log::Warning(
        fmt::format("[SavedValues] \"{}\" {}; reset to {}", key, problem, defaultText));
}

int ReadCheckedInt(eng::PreferencesStore& store, std::string_view key, int defaultValue, int min,
                   int max) {
    const Kind kind = store.KindOf(key);
    // A missing key is not damage: nothing is logged or written, and the key stays missing.
    if (kind == Kind::Missing) return defaultValue;
    if (kind != Kind::Integer) {
        ReportSavedValueReset(key, WrongType(kind, "an integer"), std::to_string(defaultValue));
        store.SetInt(key, defaultValue);
        return defaultValue;
    }
    const int value = store.GetInt(key, defaultValue);
    // Both limits are allowed values. The default must lie within them, or the number written back
    // here would be reported again at the next read.
    if (value < min || value > max) {
        ReportSavedValueReset(key, fmt::format("holds {}, outside {}..{}", value, min, max),
                              std::to_string(defaultValue));
        store.SetInt(key, defaultValue);
        return defaultValue;
    }
    return value;
}

bool ReadCheckedFlag(eng::PreferencesStore& store, std::string_view key, bool defaultValue) {
    // The full int range turns the range test off, so a stored 2 is not reset and simply reads as
    // false.
    return ReadCheckedInt(store, key, defaultValue ? 1 : 0, INT_MIN, INT_MAX) == 1;
}

float ReadCheckedFloat(eng::PreferencesStore& store, std::string_view key, float defaultValue) {
    const Kind kind = store.KindOf(key);
    if (kind == Kind::Missing) return defaultValue;
    if (kind != Kind::Integer && kind != Kind::Float) {
        ReportSavedValueReset(key, WrongType(kind, "a number"), fmt::format("{}", defaultValue));
        store.SetFloat(key, defaultValue);
        return defaultValue;
    }
    return store.GetFloat(key, defaultValue);
}

std::string ReadCheckedString(eng::PreferencesStore& store, std::string_view key,
                              std::string_view defaultValue) {
    const Kind kind = store.KindOf(key);
    if (kind == Kind::Missing) return std::string(defaultValue);
    // Numbers are not converted to text: a stored integer 5 is reset to the default.
    if (kind != Kind::Text) {
        ReportSavedValueReset(key, WrongType(kind, "text"), fmt::format("\"{}\"", defaultValue));
        store.SetString(key, defaultValue);
        return std::string(defaultValue);
    }
    return store.GetString(key, defaultValue);
}

}  // namespace game
