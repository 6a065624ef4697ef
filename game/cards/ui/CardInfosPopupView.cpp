// The look of the card popup.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Paint.h"
#include "game/art/Palette.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/DeckCardStatInfos.h"
#include "game/cards/ui/UpgradeBurst.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

namespace p = art::palette;
using art::Darken;
using eng::Vec2;

// The width equals that of the Stats box that holds the rows.
constexpr Vec2 kRowSize{820, 86};

// One stat row: the stat's title on the left, its value, and the next level's value behind an
// arrow when an upgrade is possible.
DeckCardStatInfos* BuildStatRow(eng::RectTransform& parent) {
    eng::RectTransform* row = eng::RectTransform::Create("StatRow", &parent);
    row->setSizeDelta(kRowSize);
    // The column controls its children's height, so the row has to state its 86 units through a
    // layout element; the size set above would not hold by itself.
    auto* element = row->gameObject().AddComponent<eng::LayoutElement>();
    element->setPreferredHeight(kRowSize.y);
    ui::Picture(*row, "ui/rounded", eng::Color(0.05f, 0.12f, 0.2f, 0.14f));
    auto* stats = row->gameObject().AddComponent<DeckCardStatInfos>();
    ui::TextStyle left;
    left.size = 40;
    left.color = p::kInk;
    left.alignment = eng::TextAnchor::MiddleLeft;
    stats->Title = ui::Label(*row, "Title", "", ui::anchor::kLeft, {200, 0}, {360, 76}, left);
    ui::TextStyle value = left;
    value.size = 46;
    value.alignment = eng::TextAnchor::MiddleRight;
    // Offsets count from the row's right edge: -300, -180 and -70 put the value, the arrow and the
    // next value from left to right.
    stats->Current =
        ui::Label(*row, "Current", "", ui::anchor::kRight, {-300, 0}, {160, 76}, value);
    eng::UIImage* arrow =
        ui::Picture(*row, "Arrow", "icon/arrow/right", ui::anchor::kRight, {-180, 0}, {56, 56});
    stats->Arrow = &arrow->gameObject();
    // Keeps the value's size of 46 but aligns left, so the current value ends at the arrow and the
    // next one starts at it.
    ui::TextStyle next = value;
    next.color = Darken(p::kGreen, 0.25f);
    next.alignment = eng::TextAnchor::MiddleLeft;
    stats->Next = ui::Label(*row, "Next", "", ui::anchor::kRight, {-70, 0}, {130, 76}, next);
    return stats;
}

// The image itself must take raycasts, or the button on it would get no taps.
eng::Button* MakeButton(eng::UIImage* image) {
    image->setRaycastTarget(true);
    return image->gameObject().AddComponent<eng::Button>();
}

}  // namespace

CardInfosPopup* BuildCardInfosPopup(eng::RectTransform& root) {
    eng::RectTransform* popupRect = ui::Fill(root, "CardInfosPopup");
    auto* popup = popupRect->gameObject().AddComponent<CardInfosPopup>();
    // The click handlers capture this reference instead of the raw pointer and test it, so a click
    // after the popup is gone does nothing.
    const eng::Ref<CardInfosPopup> ref(popup);

    // Created before the panel so that it lies behind it and gets the taps that miss the panel.
    eng::UIImage* dim =
        ui::Picture(*ui::Fill(*popupRect, "Dim"), "ui/white", eng::Color(0.02f, 0.05f, 0.1f, 0.7f));
    eng::Button* dimButton = MakeButton(dim);
    // A scale of 1 keeps the full-screen background from changing size while pressed.
    dimButton->setPressedScale(1);
    dimButton->onClick.Add([ref] {
        if (ref) ref->OnCloseClicked();
    });

    eng::UIImage* panelImage =
        ui::Picture(*popupRect, "Panel", "ui/panel", ui::anchor::kCenter, {0, 20}, {940, 1480});
    panelImage->setRaycastTarget(true);  // taps on the panel do not close it
    eng::RectTransform& panel = panelImage->rectTransform();

    eng::RectTransform* face = ui::Box(panel, "Card", ui::anchor::kTop, {0, -300}, {360, 480});
    // The card name is at most 46 in size and may shrink to 23 to fit.
    popup->CardItemView = BuildCardItemView(*face, 46);
    UpgradeBurst* burst = BuildUpgradeBurst(*face);
    burst->Punched = &face->transform();
    // OnUpgradeClicked plays whatever is in this list, so an effect left out of it would not run
    // on an upgrade.
    popup->UpgradeFXs.emplace_back(burst);

    ui::TextStyle level;
    level.size = 54;
    level.color = p::kGoldLight;
    level.outline = 3.5f;
    // Positions in the panel are fixed offsets from its top, not a layout. The card, 480 high
    // around -300, ends at -540 and this label begins at -555, so a taller part means moving those
    // below it.
    popup->Level = ui::Label(panel, "Level", "", ui::anchor::kTop, {0, -590}, {600, 70}, level);

    ui::TextStyle body;
    body.size = 34;
    body.bold = false;
    body.color = p::kInk;
    eng::Text* description =
        ui::Label(panel, "Description", "", ui::anchor::kTop, {0, -690}, {820, 120}, body);
    // Long descriptions break into lines within the 820 by 120 box.
    description->setWrap(true);
    popup->Description = description;

    eng::RectTransform* stats = ui::Box(panel, "Stats", ui::anchor::kTop, {0, -920}, {820, 300});
    auto* column = stats->gameObject().AddComponent<eng::VerticalLayoutGroup>();
    column->setSpacing(12);
    // Rows take the column's width and their own preferred height; with forced expansion off, a
    // few rows are not stretched over the box. Three rows need 3 x 86 + 2 x 12 = 282 of its 300
    // units, while four would need 380.
    column->setChildControlWidth(true);
    column->setChildControlHeight(true);
    column->setChildForceExpandHeight(false);
    column->setChildAlignment(eng::TextAnchor::UpperCenter);
    // The same builder makes the first row and the later ones. The first must exist from the
    // start, since RefreshStats finds the parent for new rows through it.
    popup->StatRowTemplate = BuildStatRow;
    popup->StatInfos.emplace_back(BuildStatRow(*stats));

    // Buttons along the bottom of the panel.
    ui::TextStyle buttonText;
    buttonText.size = 52;
    buttonText.outline = 3;
    // In a row, so the Upgrade button moves to the middle when Select is hidden.
    eng::RectTransform* buttons =
        ui::Box(panel, "Buttons", ui::anchor::kBottom, {0, 120}, {860, 150});
    auto* row = buttons->gameObject().AddComponent<eng::HorizontalLayoutGroup>();
    row->setSpacing(40);
    row->setChildAlignment(eng::TextAnchor::MiddleCenter);
    // Children keep their own width: two of 390 with the gap of 40 take 820 of the 860 units.
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    eng::UIImage* select = ui::Picture(*buttons, "SelectButton", "ui/button/blue",
                                       ui::anchor::kCenter, {}, {390, 150});
    popup->SelectButton = MakeButton(select);
    ui::Label(select->rectTransform(), "Text", "SELECT", ui::anchor::kCenter, {0, 4}, {360, 120},
              buttonText);
    popup->SelectButton->onClick.Add([ref] {
        if (ref) ref->OnSelectClicked();
    });

    eng::UIImage* upgrade = ui::Picture(*buttons, "UpgradeButton", "ui/button/green",
                                        ui::anchor::kCenter, {}, {390, 150});
    popup->UpgradeButton = MakeButton(upgrade);
    // Smaller than SELECT, because this button also has to hold the coin and the price below its
    // caption.
    ui::TextStyle small = buttonText;
    small.size = 40;
    ui::Label(upgrade->rectTransform(), "Text", "UPGRADE", ui::anchor::kTop, {0, -40}, {360, 56},
              small);
    ui::Picture(upgrade->rectTransform(), "Coin", "icon/coin", ui::anchor::kBottom, {-70, 44},
                {52, 52});
    ui::TextStyle price = small;
    price.alignment = eng::TextAnchor::MiddleLeft;
    // Starts empty; CardInfosPopup::Refresh sets the text and colour. As a child of the button, it
    // disappears with it at the top level.
    popup->UpgradePrice = ui::Label(upgrade->rectTransform(), "UpgradePrice", "",
                                    ui::anchor::kBottom, {50, 44}, {180, 56}, price);
    popup->UpgradeButton->onClick.Add([ref] {
        if (ref) ref->OnUpgradeClicked();
    });

    ui::TextStyle maxed = buttonText;
    maxed.color = p::kGoldLight;
    eng::Text* maxedMark =
        ui::Label(*buttons, "MaxedMark", "MAX LEVEL", ui::anchor::kCenter, {}, {390, 150}, maxed);
    // Hidden until Refresh finds the card at its top level. It is in the same row and has the same
    // size as the Upgrade button, so it takes that button's place.
    maxedMark->gameObject().SetActive(false);
    popup->MaxedMark = &maxedMark->gameObject();

    eng::UIImage* close = ui::Picture(panel, "CloseButton", "icon/close", ui::anchor::kTopRight,
                                      {-50, -50}, {96, 96});
    // Runs the same handler as a tap on the dimmed background.
    MakeButton(close)->onClick.Add([ref] {
        if (ref) ref->OnCloseClicked();
    });
    return popup;
}

}  // namespace game
