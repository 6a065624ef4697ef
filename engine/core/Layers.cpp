/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks. An
 * empty string marks an unnamed slot, so lookups skip it and Define refuses an empty name.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    Names()[layer] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // If two layers share a name, the lower index wins.
        if (!names[i].empty() && names[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::ResetToDefaults() {
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) names[i].clear();
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which Of turns into no bits. "Water" and "UI" give 16 | 32 = 48.
    for (auto name : names) mask |= Of(Layers::NameToLayer(name));
    return mask;
}

}  // namespace eng
