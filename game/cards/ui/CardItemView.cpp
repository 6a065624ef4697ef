/*
 * Builds and fills the face of a card: its picture, rarity background and name. BuildCardItemView
 * creates the parts once and stores them in the view, and Refresh then changes the sprite, the
 * text and the visible background for each new card. CardArtSprite finds the picture by name and
 * registers a drawing for it when the art kit has none.
 */
#include "game/cards/ui/CardItemView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/ArtKit.h"
#include "game/art/ArtSprites.h"
#include "game/art/CardFaceArt.h"
#include "game/art/ShipStyle.h"
#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/DeckCardInstance.h"
#include "game/services/ui/UiBuild.h"

namespace game {

using Face = art::CardFaceLayout;

void CardItemView::Refresh(const DeckCardExampleConfig& config) {
    if (eng::UIImage* icon = Icon.Get()) icon->setSprite(CardArtSprite(config));
    if (eng::Text* name = NameText.Get()) name->setText(config.Name);
    // Without backgrounds `last` would be -1, and std::clamp must not get an upper limit below the
    // lower one.
    if (RaritiesBG.empty()) return;
    // A rarity past the list shows the last background.
    const int last = static_cast<int>(RaritiesBG.size()) - 1;
    // With four backgrounds Epic (2) shows index 2; with only two it is held to index 1.
    const int shown = std::clamp(static_cast<int>(config.Rarity), 0, last);
    for (int i = 0; i <= last; ++i) {
        if (eng::GameObject* bg = RaritiesBG[static_cast<size_t>(i)].Get())
            bg->SetActive(i == shown);
    }
}

void CardItemView::Refresh(const DeckCardInstance& card) {
    if (card.Config) Refresh(*card.Config);
}

eng::SpritePtr CardArtSprite(const DeckCardExampleConfig& config) {
    art::ArtKit& kit = art::ArtKit::Instance();
    const art::HullStyle style = art::ShipStyles::Guess(config.ID + " " + config.Name);
    // The card's own Icon wins. Otherwise the name comes from the guessed style, so cards with the
    // same style share one picture.
    const std::string name = config.Icon.empty() ? art::CardArtName(style.name, 1) : config.Icon;
    // An Icon name the kit does not know gets the ship drawing as well. The lambda copies `style`
    // because the drawing may run after this function has returned.
    if (!kit.Has(name)) kit.AddLazy(name, [style] { return art::DrawCardArt(style, 1); });
    return art::ArtSprites::Get(name);
}

// Turns a rectangle measured from the top left of the face layout into anchors, which count from
// the bottom, so parts scale with the card. On a face 100 high, y 20 and height 30 give anchors
// from 0.5 to 0.8.
eng::RectTransform* CardFaceArea(eng::RectTransform& parent, std::string name, float x, float y,
                                 float width, float height) {
    const float w = Face::kWidth, h = Face::kHeight;
    eng::RectTransform* rect = eng::RectTransform::Create(std::move(name), &parent);
    rect->setAnchors({x / w, 1 - (y + height) / h}, {(x + width) / w, 1 - y / h});
    // Zero offsets put the edges exactly on the anchors.
    rect->setOffsetMin({});
    rect->setOffsetMax({});
    return rect;
}

CardItemView* BuildCardItemView(eng::RectTransform& rect, float nameSize) {
    auto* view = rect.gameObject().AddComponent<CardItemView>();
    // Added in rarity order, because Refresh uses the rarity's number as the index, and before the
    // icon and name so that they lie on top.
    for (int rarity = 0; rarity < 4; ++rarity) {
        eng::RectTransform* bg = ui::Fill(rect, std::string("Rarity") + art::RarityName(rarity));
        ui::Picture(*bg, art::CardBackgroundName(rarity));
        view->RaritiesBG.emplace_back(&bg->gameObject());
    }
    eng::RectTransform* window = CardFaceArea(rect, "Icon", Face::kWindowX, Face::kWindowY,
                                              Face::kWindowWidth, Face::kWindowHeight);
    view->Icon = ui::Picture(*window, std::string());
    // The picture fills the window even when its proportions differ.
    view->Icon->setPreserveAspect(false);

    // Six units narrower on each side than the plate, hence 12 off the width.
    eng::RectTransform* plate = CardFaceArea(rect, "NamePlate", Face::kPlateX + 6, Face::kPlateY,
                                             Face::kPlateWidth - 12, Face::kPlateHeight);
    eng::Text* nameText = plate->gameObject().AddComponent<eng::Text>();
    nameText->setFontSize(nameSize);
    // With wrapping off, a long name shrinks to as little as half the size instead of taking a
    // second line.
    nameText->setAutoSize(true, nameSize * 0.5f, nameSize);
    nameText->setBold(true);
    nameText->setWrap(false);
    nameText->setAlignment(eng::TextAnchor::MiddleCenter);
    nameText->setOutlineWidth(2);
    nameText->setOutlineColor({0.06f, 0.1f, 0.16f, 1});
    // The name takes no taps, leaving them to what lies behind it.
    nameText->setRaycastTarget(false);
    view->NameText = nameText;
    return view;
}

}  // namespace game
