// The HUD over the field: the top bar (both names, the round score, the wins needed), the turn
// clock hanging under it, the balance bar along the bottom, the turn banner and the two hints of
// the player's first match.
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/HudArt.h"
#include "game/battle/ui/Marcador.h"
#include "game/battle/ui/VictorySliderController.h"
#include "game/services/ui/UiBuild.h"
#include "game/turns/TurnManager.h"

namespace game::battle_screens {

namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Vec2;
namespace a = ui::anchor;

// The HUD is laid out every frame, so it is kept to few elements: trims and the clock's parts are
// painted into single pictures.
void BuildTopBar(eng::RectTransform& canvas, InGameManager& manager, BattleScreenParts& parts) {
    // Reaches past the screen's top and sides; its trim line closes it off above the field.
    eng::RectTransform* bar =
        ui::Box(canvas, "TopBar", a::kTop, {0, -Layout::kTopBarHeight / 2 + 30},
                {1140, Layout::kTopBarHeight + 60});
    ui::Picture(*bar, hud_art::TrimmedBar(true));
    auto* board = bar->gameObject().AddComponent<Marcador>();
    parts.scoreboard = board;

    const float y = -15;  // the bar's visible middle
    ui::Picture(*bar, "AllyBadge", "badge/ally", a::kLeft, {100, y}, {92, 92});
    ui::Picture(*bar, "EnemyBadge", "badge/enemy", a::kRight, {-100, y}, {92, 92});

    ui::TextStyle name;
    name.size = 40;
    name.minSize = 24;
    name.outline = 3;
    name.alignment = TextAnchor::MiddleLeft;
    name.color = kAllyText;
    board->nickJugador =
        ui::Label(*bar, "PlayerName", "Player", a::kLeft, {310, y}, {280, 60}, name);
    name.alignment = TextAnchor::MiddleRight;
    name.color = kEnemyText;
    board->nickRival = ui::Label(*bar, "RivalName", "Rival", a::kRight, {-310, y}, {280, 60}, name);

    // The score in a plate in the middle.
    eng::RectTransform* plate = ui::Box(*bar, "ScorePlate", a::kCenter, {0, y + 8}, {230, 124});
    ui::Picture(*plate, hud_art::ScorePlate());
    ui::TextStyle score;
    score.size = 80;
    score.outline = 4;
    score.color = kAllyText;
    board->puntuacionJugador =
        ui::Label(*plate, "PlayerWins", "0", a::kCenter, {-58, 2}, {100, 110}, score);
    score.color = kEnemyText;
    board->puntuacionRival =
        ui::Label(*plate, "RivalWins", "0", a::kCenter, {58, 2}, {100, 110}, score);

    ui::TextStyle first;
    first.size = 22;
    first.color = palette::kGoldLight;
    ui::Label(*bar, "WinsNeeded", fmt::format("FIRST TO {}", manager.victoriesNeeded), a::kCenter,
              {0, y - 70}, {300, 30}, first);
}

void BuildClock(eng::RectTransform& canvas, TurnManager& turns) {
    eng::RectTransform* clock =
        ui::Box(canvas, "Clock", a::kTop, {0, -Layout::kTopBarHeight - 52}, {104, 104});
    ui::Picture(*clock, hud_art::ClockFace());
    eng::UIImage* fill =
        ui::Picture(*ui::Fill(*clock, "Fill"), hud_art::ClockRing(), palette::kGold);
    fill->setType(eng::UIImage::Type::Filled);
    fill->setFillMethod(eng::UIImage::FillMethod::Radial360);
    fill->setFillOrigin(2);  // from the top
    fill->setFillClockwise(false);
    ui::Picture(*clock, "Icon", "icon/timer", a::kCenter, {}, {46, 46});
    turns.turnTimeFillImage = fill;
    turns.Clock = &clock->gameObject();
}

void BuildBalanceBar(eng::RectTransform& canvas, BattleScreenParts& parts) {
    eng::RectTransform* strip =
        ui::Box(canvas, "BottomBar", a::kBottom, {0, Layout::kBottomBarHeight / 2 - 30},
                {1140, Layout::kBottomBarHeight + 60});
    ui::Picture(*strip, hud_art::TrimmedBar(false));
    const float y = 28;  // the middle of the part above the screen edge
    ui::BarStyle style;
    style.track = "ui/rounded";
    style.trackColor = palette::kEnemy;
    style.fill = "";  // a plain colour fills cleanly at any length
    style.fillColor = palette::kAlly;
    style.padding = 8;
    style.filled = true;
    // Blue from the left for the player, red from the right for the rival, as in the top bar.
    eng::Slider* bar = ui::Bar(*strip, "Balance", a::kCenter, {0, y}, {900, 56}, style);
    parts.balance = bar->gameObject().AddComponent<VictorySliderController>();
    parts.balance->victorySlider = bar;
    // Which end is whose, inside the bar so it keeps its size.
    ui::TextStyle side;
    side.size = 30;
    side.outline = 3;
    side.alignment = TextAnchor::MiddleLeft;
    ui::Label(*strip, "BalanceYou", "YOU", a::kCenter, {-300, y + 1}, {260, 50}, side);
    side.alignment = TextAnchor::MiddleRight;
    ui::Label(*strip, "BalanceRival", "RIVAL", a::kCenter, {300, y + 1}, {260, 50}, side);
    side.alignment = TextAnchor::MiddleCenter;
    side.size = 22;
    side.color = Color(1, 1, 1, 0.85f);
    ui::Label(*strip, "BalanceCaption", "FLEET HEALTH", a::kCenter, {0, y + 1}, {300, 50}, side);
}

void BuildTurnBanner(eng::RectTransform& canvas, TurnManager& turns) {
    eng::RectTransform* banner = ui::Box(canvas, "TurnBanner", a::kCenter, {0, 260}, {660, 128});
    eng::UIImage* frame = ui::Picture(*banner, "ui/panel/dark");
    eng::UIImage* colour =
        ui::Picture(*ui::Fill(*banner, "Colour", 9), "ui/rounded", palette::kAlly);
    eng::UIImage* gloss =
        ui::Picture(*ui::Fill(*banner, "Gloss", 12), "ui/fade", Color(1, 1, 1, 0.22f));
    (void)gloss;
    ui::TextStyle text;
    text.size = 58;
    text.outline = 4;
    turns.turnBannerText =
        ui::Label(*banner, "Text", "Player turn", a::kCenter, {0, 2}, {620, 110}, text);
    turns.turnBanner = frame;
    turns.turnBannerColor = colour;
    turns.allyTurnColor = palette::kAlly;
    turns.enemyTurnColor = palette::kEnemy;
    banner->gameObject().SetActive(false);
}

eng::GameObject* Hint(eng::RectTransform& canvas, const char* name, const std::string& text,
                      float y) {
    eng::RectTransform* pill = ui::Box(canvas, name, a::kCenter, {0, y}, {900, 120});
    ui::Picture(*pill, "ui/panel/dark", Color(1, 1, 1, 0.9f));
    ui::TextStyle style;
    style.size = 38;
    style.minSize = 24;
    style.color = palette::kGoldLight;
    ui::Label(*pill, "Text", text, a::kCenter, {}, {840, 100}, style);
    pill->gameObject().SetActive(false);
    return &pill->gameObject();
}

}  // namespace

void BuildHud(eng::RectTransform& canvas, InGameManager& manager, TurnManager* turns,
              BattleScreenParts& parts) {
    BuildTopBar(canvas, manager, parts);
    BuildBalanceBar(canvas, parts);
    if (!turns) return;
    BuildClock(canvas, *turns);
    BuildTurnBanner(canvas, *turns);
    turns->tuto1 = Hint(canvas, "HintLaunch", "Drag back anywhere, then let go to launch!", -160);
    turns->tuto2 = Hint(canvas, "HintFight", "Ram the enemy or pass close: your guns fire!", -160);
}

}  // namespace game::battle_screens
