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
#include "game/battle/ui/Marcador.h"
#include "game/battle/ui/UiBuild.h"
#include "game/battle/ui/VictorySliderController.h"
#include "game/turns/TurnManager.h"

namespace game::battle_screens {

namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Vec2;
namespace a = ui::anchor;

void BuildTopBar(eng::RectTransform& canvas, InGameManager& manager, BattleScreenParts& parts) {
    // Reaches past the screen's top and sides so only its lower rounded edge shows.
    eng::RectTransform* bar =
        ui::Box(canvas, "TopBar", a::kTop, {0, -Layout::kTopBarHeight / 2 + 30},
                {1140, Layout::kTopBarHeight + 60});
    ui::Picture(*bar, "ui/panel/dark", Color(1, 1, 1, 0.94f));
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
        ui::Label(*bar, "PlayerName", "Player", a::kLeft, {310, y + 18}, {280, 60}, name);
    name.alignment = TextAnchor::MiddleRight;
    name.color = kEnemyText;
    board->nickRival =
        ui::Label(*bar, "RivalName", "Rival", a::kRight, {-310, y + 18}, {280, 60}, name);

    ui::TextStyle tag;
    tag.size = 24;
    tag.color = Color(1, 1, 1, 0.6f);
    tag.alignment = TextAnchor::MiddleLeft;
    ui::Label(*bar, "PlayerTag", "YOUR FLEET", a::kLeft, {310, y - 30}, {280, 36}, tag);
    tag.alignment = TextAnchor::MiddleRight;
    ui::Label(*bar, "RivalTag", "RIVAL FLEET", a::kRight, {-310, y - 30}, {280, 36}, tag);

    // The score in a plate in the middle.
    eng::RectTransform* plate = ui::Box(*bar, "ScorePlate", a::kCenter, {0, y + 8}, {230, 124});
    ui::Picture(*plate, "ui/panel/sea");
    ui::TextStyle score;
    score.size = 80;
    score.outline = 4;
    score.color = kAllyText;
    board->puntuacionJugador =
        ui::Label(*plate, "PlayerWins", "0", a::kCenter, {-58, 2}, {100, 110}, score);
    score.color = kEnemyText;
    board->puntuacionRival =
        ui::Label(*plate, "RivalWins", "0", a::kCenter, {58, 2}, {100, 110}, score);
    score.color = Color::White();
    score.size = 60;
    ui::Label(*plate, "Dash", "-", a::kCenter, {0, 4}, {40, 100}, score);

    ui::TextStyle first;
    first.size = 22;
    first.color = palette::kGoldLight;
    ui::Label(*bar, "WinsNeeded", fmt::format("FIRST TO {}", manager.victoriesNeeded), a::kCenter,
              {0, y - 70}, {300, 30}, first);
}

void BuildClock(eng::RectTransform& canvas, TurnManager& turns) {
    eng::RectTransform* clock =
        ui::Box(canvas, "Clock", a::kTop, {0, -Layout::kTopBarHeight - 52}, {104, 104});
    ui::Picture(*clock, "ui/circle", palette::kInk);
    ui::Picture(*clock, "Face", "ui/circle", a::kCenter, {}, {90, 90}, palette::kPanelDark);
    eng::UIImage* fill =
        ui::Picture(*clock, "Fill", "ui/circle", a::kCenter, {}, {90, 90}, palette::kGold);
    fill->setType(eng::UIImage::Type::Filled);
    fill->setFillMethod(eng::UIImage::FillMethod::Radial360);
    fill->setFillOrigin(2);  // from the top
    fill->setFillClockwise(false);
    ui::Picture(*clock, "Centre", "ui/circle", a::kCenter, {}, {62, 62}, palette::kPanelDark);
    ui::Picture(*clock, "Icon", "icon/timer", a::kCenter, {}, {48, 48});
    turns.turnTimeFillImage = fill;
    turns.Clock = &clock->gameObject();
}

void BuildBalanceBar(eng::RectTransform& canvas, BattleScreenParts& parts) {
    eng::RectTransform* strip =
        ui::Box(canvas, "BottomBar", a::kBottom, {0, Layout::kBottomBarHeight / 2 - 30},
                {1140, Layout::kBottomBarHeight + 60});
    ui::Picture(*strip, "", palette::kPanelDark);
    ui::Picture(*strip, "Trim", "", a::kTop, {0, -3}, {1140, 6}, palette::kPanelEdge);
    const float y = 15;
    ui::TextStyle caption;
    caption.size = 24;
    caption.color = Color(1, 1, 1, 0.6f);
    ui::Label(*strip, "Caption", "FLEET STRENGTH", a::kCenter, {0, y + 44}, {400, 32}, caption);

    ui::BarStyle style;
    style.trackColor = palette::kEnemy;
    style.fillColor = palette::kAlly;
    style.padding = 7;
    eng::Slider* bar = ui::Bar(*strip, "Balance", a::kCenter, {0, y}, {760, 46}, style);
    // Half way: even fleets.
    ui::Picture(*eng::RectTransform::Of(&bar->transform()), "Middle", "ui/white", a::kCenter, {},
                {4, 56}, Color(1, 1, 1, 0.8f));
    ui::Picture(*strip, "AllyBadge", "badge/ally", a::kCenter, {-430, y}, {76, 76});
    ui::Picture(*strip, "EnemyBadge", "badge/enemy", a::kCenter, {430, y}, {76, 76});
    parts.balance = bar->gameObject().AddComponent<VictorySliderController>();
    parts.balance->victorySlider = bar;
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
