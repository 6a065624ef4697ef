// The draft overlay's layout: a dimmed sea, a glow and a title banner themed by the kind of
// offer, three offer cards in a row, and the first-match hint under them.
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/battle/ui/BattleScreenParts.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/DraftTitle.h"
#include "game/battle/ui/OfferCardArt.h"
#include "game/battle/ui/UiBuild.h"
#include "game/battle/ui/UiSprites.h"

namespace game::battle_screens {

namespace {

using eng::Color;
using eng::Vec2;
namespace a = ui::anchor;

// A card's rectangle: the offer picture's shape, shown at ChoiceUI's target scale.
constexpr float kCardScale = 440.0f / OfferCardLayout::kWidth;
constexpr Vec2 kCardSize{OfferCardLayout::kWidth * kCardScale,
                         OfferCardLayout::kHeight* kCardScale};

ChoiceUI::ChoiceTheme Theme(const char* banner, Color glow) {
    ChoiceUI::ChoiceTheme theme;
    theme.bannerSprite = UiSprites::Get(banner);
    theme.gradientSprite = UiSprites::Get("ui/fade");
    theme.gradientTop = glow;
    theme.gradientBottom = Color(glow.r, glow.g, glow.b, 0);
    return theme;
}

}  // namespace

void BuildDraftScreen(eng::RectTransform& canvas, InGameManager& manager,
                      BattleScreenParts& parts) {
    eng::RectTransform* root = ui::Fill(canvas, "DraftScreen");
    auto* choice = root->gameObject().AddComponent<ChoiceUI>();
    parts.choice = choice;
    choice->manager = &manager;
    // Offer cards are painted when first shown; a run that draws nothing never needs them.
    choice->pictureLookup = [](const std::string& name) {
        return eng::Renderer::IsHeadless() ? nullptr : UiSprites::Get(name);
    };
    choice->shipTheme = Theme("ui/banner/gold", Color(1.0f, 0.85f, 0.4f, 0.22f));
    choice->upgradeTheme = Theme("ui/banner/blue", Color(0.45f, 1.0f, 0.65f, 0.2f));

    eng::RectTransform* panel = ui::Fill(*root, "Panel");
    choice->panel = &panel->gameObject();
    choice->panelCg = panel->gameObject().AddComponent<eng::CanvasGroup>();

    // Taps on the dimmed sea go nowhere while the player chooses.
    eng::UIImage* dim =
        ui::Picture(*ui::Fill(*panel, "Dim"), "", Color(0.02f, 0.06f, 0.12f, 0.72f));
    dim->setRaycastTarget(true);
    eng::UIImage* glow =
        ui::Picture(*panel, "Glow", "ui/fade", a::kCenter, {0, 330}, {1080, 900}, Color::White());
    choice->listGradientImage.emplace_back(glow);

    eng::RectTransform* banner = ui::Box(*panel, "Banner", a::kCenter, {0, 520}, {820, 170});
    choice->listBannerImage.emplace_back(ui::Picture(*banner, "ui/banner/gold"));
    ui::TextStyle titleStyle;
    titleStyle.size = 64;
    titleStyle.outline = 5;
    auto* title = root->gameObject().AddComponent<DraftTitle>();
    title->manager = &manager;
    title->title =
        ui::Label(*banner, "Title", "CHOOSE A SHIP", a::kCenter, {0, 12}, {700, 110}, titleStyle);
    ui::TextStyle subStyle;
    subStyle.size = 32;
    subStyle.bold = false;
    subStyle.color = Color(1, 1, 1, 0.85f);
    title->subtitle = ui::Label(*panel, "Subtitle", "", a::kCenter, {0, 405}, {960, 50}, subStyle);

    // The cards, centred however many there are.
    // Wider than the screen: the full-size rectangles must fit for the row to stay centred.
    eng::RectTransform* row = ui::Box(*panel, "Cards", a::kCenter, {0, -30}, {1800, kCardSize.y});
    auto* layout = row->gameObject().AddComponent<eng::HorizontalLayoutGroup>();
    layout->setChildAlignment(eng::TextAnchor::MiddleCenter);
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    // Cards are laid out at full size and shown at the target scale: overlap the full-size
    // rectangles so the shown cards sit a small gap apart.
    const float shown = kCardSize.x * choice->targetScale;
    layout->setSpacing(shown + 22 - kCardSize.x);

    ui::TextStyle nameStyle;
    nameStyle.size = 44;
    nameStyle.minSize = 26;
    nameStyle.outline = 4;
    const float plateY =
        (OfferCardLayout::kPlateBottom + OfferCardLayout::kPlateHeight / 2.0f) * kCardScale;
    for (int i = 0; i < 3; ++i) {
        eng::RectTransform* card = eng::RectTransform::Create(fmt::format("Card{}", i), row);
        card->setSizeDelta(kCardSize);
        eng::UIImage* hit = ui::Picture(*card, "", Color(1, 1, 1, 0));
        hit->setRaycastTarget(true);
        auto* button = card->gameObject().AddComponent<eng::Button>();
        button->setTargetGraphic(nullptr);
        eng::UIImage* icon = ui::Picture(*ui::Fill(*card, "Icon"), "");
        icon->setPreserveAspect(true);
        eng::Text* label = ui::Label(
            *card, "Name", "", a::kBottom, {0, plateY},
            {kCardSize.x - 70, OfferCardLayout::kPlateHeight * kCardScale - 16}, nameStyle);
        choice->buttons[i] = button;
        choice->icons[i] = icon;
        choice->labels[i] = label;
        button->setTargetGraphic(icon);
        card->gameObject().SetActive(false);
    }

    eng::RectTransform* hint = ui::Box(*panel, "ChooseCard", a::kCenter, {0, -470}, {820, 110});
    ui::Picture(*hint, "ui/panel/dark", Color(1, 1, 1, 0.92f));
    ui::TextStyle hintStyle;
    hintStyle.size = 38;
    hintStyle.minSize = 24;
    hintStyle.color = palette::kGoldLight;
    ui::Label(*hint, "Text", "Tap a card to pick it", a::kCenter, {}, {760, 90}, hintStyle);
    hint->gameObject().SetActive(false);
    choice->chooseCard = &hint->gameObject();

    panel->gameObject().SetActive(false);
}

}  // namespace game::battle_screens
