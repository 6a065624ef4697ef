// The look of the card popup.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/battle/ui/UiBuild.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/UpgradeBurst.h"

namespace game {

namespace {

namespace p = art::palette;
using eng::Vec2;

eng::Button* MakeButton(eng::UIImage* image) {
    image->setRaycastTarget(true);
    return image->gameObject().AddComponent<eng::Button>();
}

}  // namespace

CardInfosPopup* BuildCardInfosPopup(eng::RectTransform& root) {
    eng::RectTransform* popupRect = ui::Fill(root, "CardInfosPopup");
    auto* popup = popupRect->gameObject().AddComponent<CardInfosPopup>();
    const eng::Ref<CardInfosPopup> ref(popup);

    eng::UIImage* dim =
        ui::Picture(*ui::Fill(*popupRect, "Dim"), "ui/white", eng::Color(0.02f, 0.05f, 0.1f, 0.7f));
    eng::Button* dimButton = MakeButton(dim);
    dimButton->setPressedScale(1);
    dimButton->onClick.Add([ref] {
        if (ref) ref->OnCloseClicked();
    });

    eng::UIImage* panelImage =
        ui::Picture(*popupRect, "Panel", "ui/panel", ui::anchor::kCenter, {0, 20}, {940, 1480});
    panelImage->setRaycastTarget(true);  // taps on the panel do not close it
    eng::RectTransform& panel = panelImage->rectTransform();

    eng::RectTransform* face = ui::Box(panel, "Card", ui::anchor::kTop, {0, -300}, {360, 480});
    popup->CardItemView = BuildCardItemView(*face, 46);
    UpgradeBurst* burst = BuildUpgradeBurst(*face);
    burst->Punched = &face->transform();
    popup->UpgradeFXs.emplace_back(burst);

    ui::TextStyle level;
    level.size = 54;
    level.color = p::kGoldLight;
    level.outline = 3.5f;
    popup->Level = ui::Label(panel, "Level", "", ui::anchor::kTop, {0, -590}, {600, 70}, level);

    ui::TextStyle body;
    body.size = 34;
    body.bold = false;
    body.color = p::kInk;
    eng::Text* description =
        ui::Label(panel, "Description", "", ui::anchor::kTop, {0, -690}, {820, 120}, body);
    description->setWrap(true);
    popup->Description = description;

    // Buttons along the bottom of the panel.
    ui::TextStyle buttonText;
    buttonText.size = 52;
    buttonText.outline = 3;
    eng::UIImage* select = ui::Picture(panel, "SelectButton", "ui/button/blue", ui::anchor::kBottom,
                                       {-215, 120}, {390, 150});
    popup->SelectButton = MakeButton(select);
    ui::Label(select->rectTransform(), "Text", "SELECT", ui::anchor::kCenter, {0, 4}, {360, 120},
              buttonText);
    popup->SelectButton->onClick.Add([ref] {
        if (ref) ref->OnSelectClicked();
    });

    eng::UIImage* upgrade = ui::Picture(panel, "UpgradeButton", "ui/button/green",
                                        ui::anchor::kBottom, {215, 120}, {390, 150});
    popup->UpgradeButton = MakeButton(upgrade);
    ui::TextStyle small = buttonText;
    small.size = 40;
    ui::Label(upgrade->rectTransform(), "Text", "UPGRADE", ui::anchor::kTop, {0, -40}, {360, 56},
              small);
    ui::Picture(upgrade->rectTransform(), "Coin", "icon/coin", ui::anchor::kBottom, {-70, 44},
                {52, 52});
    ui::TextStyle price = small;
    price.alignment = eng::TextAnchor::MiddleLeft;
    popup->UpgradePrice = ui::Label(upgrade->rectTransform(), "UpgradePrice", "",
                                    ui::anchor::kBottom, {50, 44}, {180, 56}, price);
    popup->UpgradeButton->onClick.Add([ref] {
        if (ref) ref->OnUpgradeClicked();
    });

    eng::UIImage* close = ui::Picture(panel, "CloseButton", "icon/close", ui::anchor::kTopRight,
                                      {-50, -50}, {96, 96});
    MakeButton(close)->onClick.Add([ref] {
        if (ref) ref->OnCloseClicked();
    });
    return popup;
}

}  // namespace game
