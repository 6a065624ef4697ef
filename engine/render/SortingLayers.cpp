/*
 * Keeps one process-wide list of layer names, bottom first, in which a name's position is its
 * drawing order and the default layer is always present.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace eng {
namespace {
// Built on first call, so static initialisers elsewhere can use it.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{SortingLayers::kDefault};
    return layers;
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& bottomToTop) {
    std::vector<std::string> layers;
    for (const auto& name : bottomToTop) {
        if (std::find(layers.begin(), layers.end(), name) == layers.end()) layers.push_back(name);
    }
    // A list without the default gets it at the bottom: {"A", "B"} puts A at 1, not 0.
    if (std::find(layers.begin(), layers.end(), kDefault) == layers.end()) {
        layers.insert(layers.begin(), kDefault);
    }
    Layers() = std::move(layers);
}

int SortingLayers::Order(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
    }
    // An unknown name sorts with the default layer, wherever Define placed it.
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == kDefault) return static_cast<int>(i);
    }
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

// The reference follows later redefinitions, but iterators into it do not survive them.
const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

void SortingLayers::ResetToDefaults() {
    Layers() = {kDefault};
}

}  // namespace eng
