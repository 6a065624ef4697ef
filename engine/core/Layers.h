#pragma once
// Named physics layers (0..31) and tags. "Default" is layer 0 and "Untagged" the default tag.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
  public:
    static constexpr int kCount = 32;
    // Gives `name` the index `layer`; returns false for an index out of range.
    static bool Define(int layer, std::string_view name);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unnamed
    static void ResetToDefaults();
};

class LayerMask {
  public:
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

inline constexpr const char* kUntagged = "Untagged";

}  // namespace eng
