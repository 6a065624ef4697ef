#pragma once
// Reads fields of one authored JSON file and collects every problem with the file, the entry and
// the field it is about, e.g.
//   ships.json: ships[3] "mortar_galley": field "rarity": "Mythic" is not one of Common, Rare, ...
// Readers never throw: a missing or malformed field gives the fallback and records an error (or
// nothing, for an optional field that is absent).
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/Curve.h"
#include "game/cards/Rarity.h"

namespace game {

class ContentReader {
  public:
    using json = nlohmann::json;

    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    // The entry the next errors are about ("ships[3] \"mortar_galley\""); empty for the file's top.
    void SetEntry(std::string entry) { entry_ = std::move(entry); }
    const std::string& Entry() const { return entry_; }

    void Error(const std::string& field, const std::string& problem);
    void FileError(const std::string& problem);
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    // Required when `fallback` is empty; otherwise an absent field gives the fallback silently.
    std::string String(const json& object, const char* field,
                       std::optional<std::string> fallback = std::nullopt, bool allowEmpty = false);
    int Int(const json& object, const char* field, std::optional<int> fallback = std::nullopt,
            int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
    float Float(const json& object, const char* field, std::optional<float> fallback = std::nullopt,
                float min = std::numeric_limits<float>::lowest(),
                float max = std::numeric_limits<float>::max());
    bool Bool(const json& object, const char* field, std::optional<bool> fallback = std::nullopt);
    Rarity ReadRarity(const json& object, const char* field,
                      std::optional<Rarity> fallback = std::nullopt);
    // A non-empty list of whole numbers, each within [min, max].
    std::vector<int> IntList(const json& object, const char* field, int min = 0,
                             int max = std::numeric_limits<int>::max());
    // [[level, value], ...] with at least one key, levels in 0..maxLevel and values in
    // [minValue, maxValue].
    Curve ReadCurve(const json& object, const char* field, float maxLevel, float minValue,
                    float maxValue);
    // The field itself, when present and of the expected kind.
    const json* Array(const json& object, const char* field, bool required = true);
    const json* Object(const json& object, const char* field, bool required = true);

  private:
    const json* Field(const json& object, const char* field, bool required);
    std::string file_;
    std::string entry_;
    std::vector<std::string> errors_;
};

}  // namespace game
