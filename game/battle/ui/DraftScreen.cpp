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
#include "game/services/ui/UiBuild.h"
#include "game/services/ui/UiSprites.h"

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

// Over the card's lower sea: life, ram and weapon with their numbers, the weapon's name under
// them; the description below the card, the upgrade's "Your ... T1 > T2" above it. Card-local
// sizes are divided by the shown scale, so the texts come out at their size on screen.
void BuildCardDetails(eng::RectTransform& card, float plateY, ChoiceUI::CardDetails& details) {
    constexpr float kShown = 0.7f;
    auto px = [](float screen) { return screen / kShown; };
    eng::RectTransform* strip =
        ui::Box(card, "Stats", a::kBottom, {0, plateY + px(72)}, {kCardSize.x - 40, px(62)});
    ui::Picture(*strip, "ui/rounded", Color(0.03f, 0.08f, 0.16f, 0.78f));
    ui::TextStyle number;
    number.size = px(25);
    number.outline = 3;
    number.alignment = eng::TextAnchor::MiddleLeft;
    const struct {
        const char* icon;
        eng::Ref<eng::Text>* text;
        float x;
    } stats[] = {{"icon/stat/life", &details.life, -px(92)},
                 {"icon/stat/impact", &details.attack, 0},
                 {"icon/stat/cannon", &details.weapon, px(92)}};
    for (const auto& stat : stats) {
        ui::Picture(*strip, "StatIcon", stat.icon, a::kCenter, {stat.x - px(27), 0},
                    {px(28), px(28)});
        *stat.text = ui::Label(*strip, "StatValue", "", a::kCenter, {stat.x + px(14), 0},
                               {px(50), px(40)}, number);
    }
    ui::TextStyle small;
    small.size = px(18);
    small.minSize = 0;
    small.outline = 2;
    small.bold = false;
    small.color = palette::kGoldLight;
    details.weaponName = ui::Label(card, "WeaponName", "", a::kBottom, {0, plateY + px(34)},
                                   {kCardSize.x - 60, px(26)}, small);
    ui::TextStyle prose;
    prose.size = px(17);
    prose.minSize = 0;
    prose.bold = false;
    prose.color = Color(1, 1, 1, 0.92f);
    details.description = ui::Label(card, "Description", "", a::kBottom, {0, -px(50)},
                                    {kCardSize.x - px(10), px(84)}, prose);
    details.description->setWrap(true);  // a sentence, on up to three lines under the card
    ui::TextStyle tier;
    tier.size = px(24);
    tier.minSize = px(15);
    tier.outline = 3;
    tier.color = palette::kGoldLight;
    details.tier = ui::Label(card, "Tier", "", a::kTop, {0, px(26)}, {kCardSize.x, px(34)}, tier);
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
        BuildCardDetails(*card, plateY, choice->details[static_cast<size_t>(i)]);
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
