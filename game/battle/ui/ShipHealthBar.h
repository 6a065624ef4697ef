#pragma once
// The bar under every ship on the water: the ship's health in its side's colour over a pale
// "damage" bar that catches up, with the side's badge beside it, so both fleets read at a glance.
//
// The ship's two health values live in display-only sliders (what ShipAI drives); the bar itself
// is drawn with world sprites that follow them, so a fleet's bars cost no UI layout.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Slider;
class SpriteRenderer;
}  // namespace eng

namespace game {

class ShipUnit;

class ShipHealthBar : public eng::Component {
  public:
    static constexpr float kWidth = 0.96f;  // world units at full health

    eng::Ref<ShipUnit> unit;
    eng::Ref<eng::Slider> health;  // 0..1, the front bar
    eng::Ref<eng::Slider> damage;  // 0..1, the back bar catching up
    eng::Ref<eng::SpriteRenderer> healthFill;
    eng::Ref<eng::SpriteRenderer> damageFill;

  protected:
    void LateUpdate() override;
};

// Makes every ship built from now on carry the bar (once per run; later calls do nothing).
void InstallShipHealthBars();

}  // namespace game
