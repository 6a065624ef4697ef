#include "game/battle/ui/ShipHealthBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "game/battle/ShipTemplates.h"
#include "game/battle/ShipUnit.h"
#include "game/battle/ui/UiBuild.h"
#include "game/turns/ShipAI.h"

namespace game {

namespace {

// Canvas units per world unit on the bar's canvas.
constexpr float kUnitsPerMetre = 100;
constexpr eng::Vec2 kBarSize{96, 16};
// Over the hulls and their wakes.
constexpr int kBarSortingOrder = 20;

void AddHealthBar(eng::GameObject& root, int tier) {
    auto* ai = root.GetComponent<ShipAI>();
    auto* unit = root.GetComponent<ShipUnit>();
    if (!ai || !unit || ai->healthGreen.Get()) return;  // no ship, or bars of its own

    eng::RectTransform* holder = eng::RectTransform::Create("HealthBar");
    holder->transform().SetParent(&root.transform(), false);
    // Under the hull, clear of its stern at every tier.
    holder->transform().setLocalPosition({0, -(0.62f + 0.08f * std::clamp(tier, 1, 3)), 0});
    holder->transform().setLocalScale({1 / kUnitsPerMetre, 1 / kUnitsPerMetre, 1});
    auto* canvas = holder->gameObject().AddComponent<eng::Canvas>();
    canvas->setRenderMode(eng::CanvasRenderMode::WorldSpace);
    canvas->setSortingOrder(kBarSortingOrder);
    holder->setSizeDelta(kBarSize);

    ui::BarStyle back;
    back.track = "hp/back";
    back.fill = "hp/fill";
    back.fillColor = eng::Color(1.0f, 0.9f, 0.55f, 1);
    back.padding = 3;
    eng::Slider* red = ui::Bar(*holder, "Damage", ui::anchor::kCenter, {}, kBarSize, back);

    ui::BarStyle front = back;
    front.track = "";
    front.trackColor = eng::Color(0, 0, 0, 0);
    front.fillColor = eng::Color::White();  // tinted by side
    eng::Slider* green = ui::Bar(*holder, "Health", ui::anchor::kCenter, {}, kBarSize, front);
    eng::RectTransform* fill = green->fillRect();
    unit->healthBarImage = fill ? fill->gameObject().GetComponent<eng::UIImage>() : nullptr;
    ui::Picture(*holder, "Frame", "hp/frame", ui::anchor::kCenter, {}, kBarSize + eng::Vec2{4, 4});

    const eng::Vec2 badgeSize{30, 30};
    const eng::Vec2 badgeAt{-kBarSize.x / 2 - 14, 0};
    unit->allyBadge =
        &ui::Picture(*holder, "AllyBadge", "badge/ally", ui::anchor::kCenter, badgeAt, badgeSize)
             ->gameObject();
    unit->enemyBadge =
        &ui::Picture(*holder, "EnemyBadge", "badge/enemy", ui::anchor::kCenter, badgeAt, badgeSize)
             ->gameObject();

    ai->healthRed = red;
    ai->healthGreen = green;
}

}  // namespace

void InstallShipHealthBars() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ShipTemplates::AddOutfitter(
        [](eng::GameObject& root, const ShipDefinition&, int tier) { AddHealthBar(root, tier); });
}

}  // namespace game
