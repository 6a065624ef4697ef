#pragma once
// Named sorting layers for world renderers, drawn in the order they are defined. "Default" always
// exists; a renderer on an unknown layer draws on "Default".
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
  public:
    static constexpr const char* kDefault = "Default";
    // Replaces the layers, bottom first; "Default" is put first if the list does not name it.
    static void Define(const std::vector<std::string>& bottomToTop);
    // Draw position of a layer (higher draws later); Default's position for unknown names.
    static int Order(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
    static void ResetToDefaults();
};

}  // namespace eng
