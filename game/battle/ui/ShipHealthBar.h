#pragma once
// The bar under every ship on the water: the ship's health in its side's colour over a pale
// "damage" bar that catches up, with the side's badge beside it, so both fleets read at a glance.
//
// The ship's two health values live in display-only sliders (what ShipAI drives); the bar itself
// is drawn with world sprites that follow them, so a fleet's bars cost no UI layout.
//
// Ships that bunch up would stack their bars on top of each other: once a frame the bars on the
// water are laid out together, each under its own ship and nudged up or down clear of the others.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
    static constexpr float kHeight = 0.16f;
    static constexpr float kBadgeSize = 0.24f;  // the side badge left of the bar
    static constexpr float kBadgeGap = 0.04f;
    // The badge and the bar together, and where their middle lies from the bar's centre.
    static constexpr eng::Vec2 kExtent{kBadgeSize + kBadgeGap + kWidth, kBadgeSize};
    static constexpr float kExtentCentreX = -(kBadgeSize + kBadgeGap) / 2;
    static constexpr float kSpacing = 0.03f;  // the clear water kept between two bars
    // The lowest a bar's middle may sit: the bottom of the sea the screen shows (set by the
    // battle's camera framing).
    static inline float lowestY = -INFINITY;

    eng::Vec2 restOffset;  // where the bar sits from its ship when nothing is in the way

    eng::Ref<ShipUnit> unit;
    eng::Ref<eng::Slider> health;  // 0..1, the front bar
    eng::Ref<eng::Slider> damage;  // 0..1, the back bar catching up
    eng::Ref<eng::SpriteRenderer> healthFill;
    eng::Ref<eng::SpriteRenderer> damageFill;

    // Lays out every bar on the water now (done once a frame by the first bar to update).
    static void LayOutAll();
    // How many bars the last layout moved off their own spot to clear another.
    static int NudgedCount();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

// Makes every ship built from now on carry the bar (once per run; later calls do nothing).
void InstallShipHealthBars();

}  // namespace game
