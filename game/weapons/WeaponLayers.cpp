/*
 * Defines the two physics layers on demand and hands out their indices and masks. Each getter
 * makes sure its layer is named before looking it up, so callers need no set-up call first.
 */
#include "game/weapons/WeaponLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

namespace game {

namespace {
// The hulls' layer, shared with the ship bodies (and the layer a bomb looks for by default).
constexpr const char* kShipLayerName = "Ship";
constexpr int kShipLayerIndex = 8;
constexpr const char* kAreaLayerName = "WeaponArea";
}  // namespace

void WeaponLayers::Ensure() {
    if (eng::Layers::NameToLayer(kShipLayerName) < 0) {
        eng::Layers::Define(kShipLayerIndex, kShipLayerName);
    }
}

int WeaponLayers::ShipLayer() {
    Ensure();
    // Looked up by name because a "Ship" layer defined elsewhere may have an index other than 8.
    return eng::Layers::NameToLayer(kShipLayerName);
}

uint32_t WeaponLayers::ShipMask() {
    return eng::LayerMask::Of(ShipLayer());
}

int WeaponLayers::AreaLayer() {
    if (eng::Layers::NameToLayer(kAreaLayerName) < 0)
        eng::Layers::Define(kAreaLayer, kAreaLayerName);
    return eng::Layers::NameToLayer(kAreaLayerName);
}

void WeaponLayers::SeparateAreas() {
    const int area = AreaLayer();
    // With layers 8 and 9 this is 256 | 512 = 768.
    const uint32_t mask = ShipMask() | eng::LayerMask::Of(area);
    if (eng::Physics2D::GetLayerCollisionMask(area) != mask) {
        eng::Physics2D::SetLayerCollisionMask(area, mask);
    }
}

}  // namespace game
