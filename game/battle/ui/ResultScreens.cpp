// The layouts of the round result and match end screens, and the dim layer under them.
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/chests/ui/MatchChestReward.h"
#include "game/services/ui/UiBuild.h"
#include "game/services/ui/UiSprites.h"

namespace game::battle_screens {

namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Vec2;
namespace a = ui::anchor;

eng::Text* Ribbon(eng::RectTransform& panel, const char* name, const char* sprite,
                  const std::string& text, float y) {
    eng::RectTransform* ribbon = ui::Box(panel, name, a::kTop, {0, y}, {760, 170});
    ui::Picture(*ribbon, sprite);
    ui::TextStyle style;
    style.size = 76;
    style.outline = 5;
    return ui::Label(*ribbon, "Text", text, a::kCenter, {0, 12}, {640, 110}, style);
}

eng::Text* ScoreOnPlate(eng::RectTransform& info, const ui::TextStyle& style) {
    eng::RectTransform* plate = ui::Box(info, "ScorePlate", a::kTop, {0, -588}, {400, 144});
    ui::Picture(*plate, "ui/panel/dark");
    return ui::Label(*plate, "Score", "0 - 0", a::kCenter, {0, 4}, {380, 136}, style);
}

// One side's column: badge, name and the big round score.
struct Column {
    eng::Text* name;
    eng::Text* score;
};
Column SideColumn(eng::RectTransform& panel, const char* side, float x, Color colour) {
    eng::RectTransform* column = ui::Box(panel, side, a::kTop, {x, -390}, {360, 380});
    ui::Picture(*column, "Badge", std::string("badge/") + side, a::kTop, {0, -60}, {110, 110});
    ui::TextStyle nameStyle;
    nameStyle.size = 40;
    nameStyle.minSize = 24;
    nameStyle.color = kInkText;
    Column c;
    c.name = ui::Label(*column, "Name", "", a::kTop, {0, -150}, {340, 56}, nameStyle);
    ui::TextStyle scoreStyle;
    scoreStyle.size = 150;
    scoreStyle.outline = 6;
    scoreStyle.color = colour;
    scoreStyle.outlineColor = palette::kInk;
    c.score = ui::Label(*column, "Score", "0", a::kTop, {0, -275}, {300, 170}, scoreStyle);
    return c;
}

// A side's own progress: a short label, then a thin track with the side's boat riding on it.
eng::Slider* BoatTrack(eng::RectTransform& panel, const char* name, const char* label, float y,
                       Color colour, const std::string& boat) {
    ui::TextStyle labelStyle;
    labelStyle.size = 30;
    labelStyle.color = colour;
    labelStyle.outline = 3;
    labelStyle.outlineColor = palette::kInk;
    labelStyle.alignment = TextAnchor::MiddleLeft;
    ui::Label(panel, std::string(name) + "Label", label, a::kCenter, {-365, y}, {150, 50},
              labelStyle);
    ui::BarStyle style;
    style.trackColor = Color(0.55f, 0.45f, 0.35f, 1);
    style.fillColor = colour;
    style.padding = 5;
    style.handle = boat;
    eng::Slider* track = ui::Bar(panel, name, a::kCenter, {40, y}, {560, 26}, style);
    // The handle stretches with the track's height; grow it past the track to the boat's size.
    // The boat sails towards the goal on the right (the art's bow points down).
    if (eng::RectTransform* handle = track->handleRect()) {
        handle->setSizeDelta({100, 140 - (26 - 2 * style.padding)});
        handle->transform().setLocalRotation(eng::Quat::Euler(0, 0, 90));
    }
    ui::Picture(panel, std::string(name) + "Goal", "icon/star", a::kCenter, {350, y}, {48, 48});
    return track;
}

void BuildRoundResult(eng::RectTransform& canvas, InGameManager& manager,
                      BattleScreenParts& parts) {
    eng::RectTransform* root = ui::Fill(canvas, "RoundResultUI");
    auto* screen = root->gameObject().AddComponent<RoundResultUI>();
    parts.roundResult = screen;
    screen->endGameResults = parts.endGame;
    screen->winColor = palette::kGoldLight;
    screen->loseColor = palette::FromRgb(0xFFB3A6);
    screen->stepActivatedSprite = UiSprites::Get("crown/earned");

    eng::RectTransform* panel = ui::Box(*root, "Panel", a::kCenter, {0, -20}, {920, 1120});
    ui::Picture(*panel, "ui/panel");
    eng::RectTransform* banner = ui::Box(*panel, "Banner", a::kTop, {0, 10}, {700, 160});
    ui::Picture(*banner, "ui/panel/dark");
    ui::TextStyle resultStyle;
    resultStyle.size = 96;
    resultStyle.outline = 5;
    screen->result =
        ui::Label(*banner, "Result", "WIN", a::kCenter, {0, 2}, {640, 140}, resultStyle);

    const Column player = SideColumn(*panel, "ally", -210, palette::kAlly);
    const Column enemy = SideColumn(*panel, "enemy", 210, palette::kEnemy);
    screen->nickPlayer = player.name;
    screen->scorePlayer = player.score;
    screen->nickAI = enemy.name;
    screen->scoreEnemy = enemy.score;
    ui::TextStyle vs;
    vs.size = 56;
    vs.color = palette::kPanelEdge;
    ui::Label(*panel, "Versus", "VS", a::kTop, {0, -520}, {120, 80}, vs);

    screen->boatPlayer =
        BoatTrack(*panel, "BoatPlayer", "YOU", -150, palette::kAlly, "ship/sloop/ally/t1");
    screen->boatEnemy =
        BoatTrack(*panel, "BoatEnemy", "RIVAL", -240, palette::kEnemy, "ship/sloop/enemy/t1");

    // The leading score towards the wins needed, with a crown for each win.
    const float barWidth = 700;
    ui::BarStyle lead;
    lead.fillColor = palette::kGold;
    lead.padding = 8;
    screen->slide = ui::Bar(*panel, "Progress", a::kCenter, {0, -380}, {barWidth, 54}, lead);
    const int needed = std::max(1, manager.victoriesNeeded);
    for (int i = 0; i < needed; ++i) {
        const float x = -barWidth / 2 + barWidth * static_cast<float>(i + 1) / needed;
        eng::RectTransform* step = ui::Box(*panel, fmt::format("Step{}", i + 1), a::kCenter,
                                           {std::min(x, barWidth / 2 - 40), -380}, {96, 96});
        ui::Picture(*step, "Crown", "crown/empty", a::kCenter, {0, 8}, {96, 80});
        screen->stepObjects.emplace_back(&step->gameObject());
    }
    ui::TextStyle caption;
    caption.size = 30;
    caption.color = kInkText;
    ui::Label(*panel, "Caption", fmt::format("FIRST TO {} WINS THE MATCH", manager.victoriesNeeded),
              a::kCenter, {0, -470}, {800, 44}, caption);

    root->gameObject().SetActive(false);
}

void BuildEndGame(eng::RectTransform& canvas, BattleScreenParts& parts) {
    eng::RectTransform* root = ui::Fill(canvas, "EndGameResults");
    auto* end = root->gameObject().AddComponent<EndGameResults>();
    parts.endGame = end;

    eng::RectTransform* overlay = ui::Fill(*root, "Panel");
    end->endGamePanel = &overlay->gameObject();
    eng::UIImage* dim =
        ui::Picture(*ui::Fill(*overlay, "Dim"), "", Color(0.02f, 0.05f, 0.1f, 0.5f));
    dim->setRaycastTarget(true);
    eng::RectTransform* panel = ui::Box(*overlay, "Card", a::kCenter, {0, 0}, {900, 1240});
    ui::Picture(*panel, "ui/panel");

    // Victory
    eng::RectTransform* win = ui::Fill(*panel, "WinInfo");
    end->winInfo = &win->gameObject();
    Ribbon(*win, "Banner", "ui/banner/gold", "VICTORY!", 20);
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 190.0f;
        const float size = i == 1 ? 190.0f : 150.0f;
        eng::UIImage* trophy =
            ui::Picture(*win, fmt::format("Trophy{}", i), "crown/earned", a::kTop,
                        {x, i == 1 ? -300.0f : -320.0f}, {size, size * 0.83f});
        end->trophyObjects[i] = &trophy->gameObject();
    }
    ui::TextStyle message;
    message.size = 58;
    message.color = palette::kGoldDark;
    message.outline = 0;
    end->winRewardText =
        ui::Label(*win, "Message", "Victory", a::kTop, {0, -450}, {820, 80}, message);
    // The final score on a dark plate: light figures on the pale card did not read.
    ui::TextStyle score;
    score.size = 110;
    score.outline = 6;
    score.color = palette::kAllyLight;
    score.outlineColor = palette::kInk;
    end->resultTextWin = ScoreOnPlate(*win, score);

    // Defeat
    eng::RectTransform* lost = ui::Fill(*panel, "DefeatedInfo");
    end->defeatedInfo = &lost->gameObject();
    Ribbon(*lost, "Banner", "ui/banner/red", "DEFEAT", 20);
    eng::UIImage* wreck = ui::Picture(*lost, "Wreck", "ship/sloop/ally/t1", a::kTop, {0, -300},
                                      {150, 210}, Color(0.8f, 0.8f, 0.85f, 1));
    wreck->transform().setLocalRotation(eng::Quat::Euler(0, 0, 28));  // keeling over
    message.color = kInkText;
    ui::Label(*lost, "Message", "Better luck next time!", a::kTop, {0, -450}, {820, 80}, message);
    score.color = palette::kEnemyLight;
    end->resultTextDefeated = ScoreOnPlate(*lost, score);
    lost->gameObject().SetActive(false);

    // The coins the match earned.
    eng::RectTransform* reward = ui::Box(*panel, "Reward", a::kCenter, {0, -150}, {560, 150});
    ui::Picture(*reward, "ui/panel/dark");
    ui::Picture(*reward, "Coins", "icon/coins", a::kLeft, {90, 0}, {110, 110});
    ui::TextStyle coins;
    coins.size = 84;
    coins.outline = 5;
    coins.color = palette::kGoldLight;
    coins.alignment = TextAnchor::MiddleLeft;
    end->coinsText = ui::Label(*reward, "Amount", "0", a::kLeft, {360, 0}, {300, 120}, coins);
    coins.alignment = TextAnchor::MiddleCenter;
    ui::Label(*reward, "Plus", "+", a::kLeft, {180, 4}, {50, 120}, coins);

    end->chestReward = BuildMatchChestReward(*panel, {0, -302});

    eng::RectTransform* close = ui::Box(*panel, "Continue", a::kBottom, {0, 160}, {480, 160});
    eng::UIImage* face = ui::Picture(*close, "ui/button/green");
    face->setRaycastTarget(true);
    auto* button = close->gameObject().AddComponent<eng::Button>();
    button->setTargetGraphic(face);
    ui::TextStyle label;
    label.size = 56;
    label.outline = 4;
    ui::Label(*close, "Text", "CONTINUE", a::kCenter, {0, 6}, {440, 120}, label);
    button->onClick.Add([end] { end->CloseResults(); });
    end->closeButton = button;

    eng::RectTransform* hint = ui::Box(*overlay, "Tuto3", a::kCenter, {0, -740}, {900, 120});
    ui::Picture(*hint, "ui/panel/dark", Color(1, 1, 1, 0.92f));
    ui::TextStyle hintStyle;
    hintStyle.size = 36;
    hintStyle.minSize = 24;
    hintStyle.color = palette::kGoldLight;
    ui::Label(*hint, "Text", "Coins level up your ship cards. Win to climb the ranks!", a::kCenter,
              {}, {860, 100}, hintStyle);
    hint->gameObject().SetActive(false);
    end->tuto3 = &hint->gameObject();
}

}  // namespace

void BuildResultScreens(eng::RectTransform& canvas, InGameManager& manager,
                        BattleScreenParts& parts) {
    eng::RectTransform* dim = ui::Fill(canvas, "RoundEnd");
    eng::UIImage* shade = ui::Picture(*dim, "", Color(0.02f, 0.05f, 0.1f, 0.55f));
    shade->setRaycastTarget(true);
    dim->gameObject().SetActive(false);
    manager.roundEnd = &dim->gameObject();

    BuildEndGame(canvas, parts);
    BuildRoundResult(canvas, manager, parts);
    manager.roundResultUI = parts.roundResult;
}

}  // namespace game::battle_screens
