/*
 * Turns parsed JSON into checked values. Lookups go through Field, which settles what counts as
 * absent; the calling method then tests the kind, then the range, and on failure records a message
 * and returns the fallback or a plain default. Because reading goes on after a bad value, one pass
 * gathers the problems of a whole file, and a returned value can only be trusted to come from the
 * file once Ok() has been looked at. Error copies entry_ into the message at once, so SetEntry
 * must come before the entry's fields are read.
 */
#include "game/content/ContentReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace game {

namespace {
// One-line form of a value for messages, at most 60 bytes: a 61-byte dump becomes its first 57
// bytes plus three dots. The replace handler matters because dump would otherwise throw on invalid
// UTF-8, and the readers must not throw.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// A whole number within [min, max]. Numbers beyond 64 bits of either sign are out of range too,
// and are shown as written (2^64 - 5 is not -5).
bool WholeInRange(const nlohmann::json& value, int64_t min, int64_t max, int64_t& out) {
    // The parser stores non-negative whole numbers as unsigned, so values above INT64_MAX are
    // turned away before the cast could wrap them. The caller must already have checked
    // is_number_integer, and may use out only when the result is true.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return false;
        out = static_cast<int64_t>(u);
    } else {
        out = value.get<int64_t>();
    }
    return out >= min && out <= max;
}
}  // namespace

// Joins file, entry, field and problem, leaving out an empty entry or field. List readers pass
// names such as "levels[2]" as the field, so a message can point at one element.
void ContentReader::Error(const std::string& field, const std::string& problem) {
    std::string where = file_ + ":";
    if (!entry_.empty()) where += " " + entry_ + ":";
    if (!field.empty()) where += fmt::format(" field \"{}\":", field);
    errors_.push_back(where + " " + problem);
}

// Leaves out entry_ even when one is set, for problems that concern the file as a whole.
void ContentReader::FileError(const std::string& problem) {
    errors_.push_back(file_ + ": " + problem);
}

const nlohmann::json* ContentReader::Field(const json& object, const char* field, bool required) {
    // Recorded even for an optional field: without this test a malformed entry would look like one
    // that merely leaves the field out.
    if (!object.is_object()) {
        Error(field, "the entry is not an object");
        return nullptr;
    }
    auto it = object.find(field);
    // An explicit null counts as absent. The pointer returned below points into the caller's
    // document, so it lasts only as long as that document stays alive and unchanged.
    if (it == object.end() || it->is_null()) {
        if (required) Error(field, "missing");
        return nullptr;
    }
    return &*it;
}

std::string ContentReader::String(const json& object, const char* field,
                                  std::optional<std::string> fallback, bool allowEmpty) {
    // The fallback doubles as the required flag: without one, absence is an error. A present value
    // of the wrong kind is an error either way.
    const json* value = Field(object, field, !fallback.has_value());
    if (!value) return fallback.value_or("");
    if (!value->is_string()) {
        Error(field, fmt::format("expected text, found {}", Shown(*value)));
        return fallback.value_or("");
    }
    std::string text = value->get<std::string>();
    // Only text from the file is tested; a fallback of "" comes back without an error even when
    // allowEmpty is false.
    if (text.empty() && !allowEmpty) {
        Error(field, "must not be empty");
        return fallback.value_or("");
    }
    return text;
}

int ContentReader::Int(const json& object, const char* field, std::optional<int> fallback, int min,
                       int max) {
    const json* value = Field(object, field, !fallback.has_value());
    if (!value) return fallback.value_or(0);
    // Tests how the number is stored, not its value, so 3.0 is refused as well as 3.5.
    if (!value->is_number_integer()) {
        Error(field, fmt::format("expected a whole number, found {}", Shown(*value)));
        return fallback.value_or(0);
    }
    int64_t number = 0;
    if (!WholeInRange(*value, min, max, number)) {
        Error(field, fmt::format("{} is outside {}..{}", Shown(*value), min, max));
        return fallback.value_or(0);
    }
    // Cannot lose anything: the number lies between two ints.
    return static_cast<int>(number);
}

float ContentReader::Float(const json& object, const char* field, std::optional<float> fallback,
                           float min, float max) {
    const json* value = Field(object, field, !fallback.has_value());
    if (!value) return fallback.value_or(0.0f);
    if (!value->is_number()) {
        Error(field, fmt::format("expected a number, found {}", Shown(*value)));
        return fallback.value_or(0.0f);
    }
    // Checked as a double before narrowing, so 1e39, too large for a float, is reported instead of
    // being cast.
    const double number = value->get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        Error(field, fmt::format("{} is outside {}..{}", Shown(*value), min, max));
        return fallback.value_or(0.0f);
    }
    return static_cast<float>(number);
}

bool ContentReader::Bool(const json& object, const char* field, std::optional<bool> fallback) {
    const json* value = Field(object, field, !fallback.has_value());
    if (!value) return fallback.value_or(false);
    // No conversions: 0, 1 and "true" are all refused.
    if (!value->is_boolean()) {
        Error(field, fmt::format("expected true or false, found {}", Shown(*value)));
        return fallback.value_or(false);
    }
    return value->get<bool>();
}

Rarity ContentReader::ReadRarity(const json& object, const char* field,
                                 std::optional<Rarity> fallback) {
    const json* value = Field(object, field, !fallback.has_value());
    if (!value) return fallback.value_or(Rarity::Common);
    // Text that names no rarity and values that are not text both fall through to the one error
    // below.
    if (value->is_string()) {
        if (auto rarity = RarityFromName(value->get<std::string>())) return *rarity;
    }
    Error(field, fmt::format("{} is not one of Common, Rare, Epic, Legendary", Shown(*value)));
    return fallback.value_or(Rarity::Common);
}

// Bad elements are reported and skipped, so the result can be shorter than the list: [5, "x", 7]
// gives 5 and 7 plus an error for element 1. Positions match the file only when no error was
// recorded.
std::vector<int> ContentReader::IntList(const json& object, const char* field, int min, int max) {
    std::vector<int> out;
    const json* list = Array(object, field);
    if (!list) return out;
    if (list->empty()) {
        Error(field, "must hold at least one value");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        const std::string name = fmt::format("{}[{}]", field, i);
        if (!v.is_number_integer()) {
            Error(name, fmt::format("expected a whole number, found {}", Shown(v)));
            continue;
        }
        int64_t number = 0;
        if (!WholeInRange(v, min, max, number)) {
            Error(name, fmt::format("{} is outside {}..{}", Shown(v), min, max));
            continue;
        }
        out.push_back(static_cast<int>(number));
    }
    return out;
}

// Keys are checked one by one and the good ones reach Curve in file order. If all are bad, Curve
// is built from an empty vector.
Curve ContentReader::ReadCurve(const json& object, const char* field, float maxLevel,
                               float minValue, float maxValue) {
    const json* list = Array(object, field);
    if (!list) return {};
    if (list->empty()) {
        Error(field, "needs at least one [level, value] key");
        return {};
    }
    std::vector<Curve::Key> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& key = (*list)[i];
        // The order of the tests matters: key[0] and key[1] may only be touched once the key is
        // known to be an array of two.
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number() ||
            !std::isfinite(key[0].get<double>()) || !std::isfinite(key[1].get<double>())) {
            Error(fmt::format("{}[{}]", field, i),
                  fmt::format("expected [level, value], found {}", Shown(key)));
            continue;
        }
        const double level = key[0].get<double>(), value = key[1].get<double>();
        // Both bounds are inclusive. With maxLevel 13, a key at level 13 passes and one at 14 is
        // dropped with an error.
        if (level < 0 || level > maxLevel || value < minValue || value > maxValue) {
            Error(fmt::format("{}[{}]", field, i),
                  fmt::format("{} is outside [0..{}, {}..{}]", Shown(key), maxLevel, minValue,
                              maxValue));
            continue;
        }
        keys.push_back({static_cast<float>(level), static_cast<float>(value)});
    }
    return Curve(std::move(keys));
}

// For an optional list, null with no new error means absent, while null with one means the wrong
// kind. An empty list is returned as it is, so callers that need elements test for that
// themselves.
const nlohmann::json* ContentReader::Array(const json& object, const char* field, bool required) {
    const json* value = Field(object, field, required);
    if (value && !value->is_array()) {
        Error(field, fmt::format("expected a list, found {}", Shown(*value)));
        return nullptr;
    }
    return value;
}

const nlohmann::json* ContentReader::Object(const json& object, const char* field, bool required) {
    const json* value = Field(object, field, required);
    if (value && !value->is_object()) {
        Error(field, fmt::format("expected an object, found {}", Shown(*value)));
        return nullptr;
    }
    return value;
}

}  // namespace game
