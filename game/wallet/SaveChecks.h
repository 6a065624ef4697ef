#pragma once
// Reading saved values that a damaged or hand-edited save may hold wrongly: a value of the wrong
// type, or a number outside the range the game can use, is logged once with its key and reset to
// the default. The default is written back, so the value is reported once and the next launch
// finds a sound one.
#include <climits>
#include <string>
#include <string_view>

#include "engine/store/PreferencesStore.h"

namespace game {

// Any 32-bit integer except the lowest, which the saved values use as their "not read" marker.
constexpr int kSavedIntMin = INT_MIN + 1;

int ReadCheckedInt(eng::PreferencesStore& store, std::string_view key, int defaultValue,
                   int min = kSavedIntMin, int max = INT_MAX);
// An integer holding a flag: 1 is true, any other integer false; other types are reset.
bool ReadCheckedFlag(eng::PreferencesStore& store, std::string_view key, bool defaultValue);
// Integers are accepted (they convert); text is not a float.
float ReadCheckedFloat(eng::PreferencesStore& store, std::string_view key, float defaultValue);
std::string ReadCheckedString(eng::PreferencesStore& store, std::string_view key,
                              std::string_view defaultValue);

// Logs a reset as "<key>" <problem>; reset to <default>.
void ReportSavedValueReset(std::string_view key, std::string_view problem,
                           std::string_view defaultText);

}  // namespace game
