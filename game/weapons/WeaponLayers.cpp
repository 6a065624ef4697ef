#include "game/weapons/WeaponLayers.h"

#include "engine/core/Layers.h"

namespace game {

namespace {
// The hulls' layer, shared with the ship bodies (and the layer a bomb looks for by default).
constexpr const char* kShipLayerName = "Ship";
constexpr int kShipLayerIndex = 8;
}  // namespace

void WeaponLayers::Ensure() {
    if (eng::Layers::NameToLayer(kShipLayerName) < 0) {
        eng::Layers::Define(kShipLayerIndex, kShipLayerName);
    }
}

int WeaponLayers::ShipLayer() {
    Ensure();
    return eng::Layers::NameToLayer(kShipLayerName);
}

uint32_t WeaponLayers::ShipMask() {
    return eng::LayerMask::Of(ShipLayer());
}

}  // namespace game
