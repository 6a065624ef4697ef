#pragma once
// The pieces BuildBattleScreens puts together, one builder per part of the screen.
#include <string>

#include "engine/core/Math.h"
#include "game/art/Palette.h"
#include "game/battle/ui/BattleScreens.h"

namespace eng {
class RectTransform;
class GameObject;
}  // namespace eng

namespace game::battle_screens {

namespace palette = art::palette;

// Where things sit on the 1080 × 1920 screen.
struct Layout {
    static constexpr float kTopBarHeight = 200;
    static constexpr float kBottomBarHeight = 170;
    // The camera sees this much of the sea vertically (half height, world units) and is moved
    // down a little so the field sits between the two bars.
    static constexpr float kCameraHalfHeight = 9.0f;
    static constexpr float kCameraY = 0.25f;
};

// Text colours on the cream panels and on the dark bars.
inline constexpr eng::Color kInkText = palette::kInk;
inline constexpr eng::Color kAllyText = palette::FromRgb(0x8ACBFF);
inline constexpr eng::Color kEnemyText = palette::FromRgb(0xFF9F80);

void FrameCamera();
void BuildBackdrop();
void BuildHud(eng::RectTransform& canvas, InGameManager& manager, TurnManager* turns,
              BattleScreenParts& parts);
void BuildDraftScreen(eng::RectTransform& canvas, InGameManager& manager, BattleScreenParts& parts);
// The round result screen, the match end screen and the dim layer shown under both.
void BuildResultScreens(eng::RectTransform& canvas, InGameManager& manager,
                        BattleScreenParts& parts);
void BuildShipMarkers(TurnManager& turns);

}  // namespace game::battle_screens
