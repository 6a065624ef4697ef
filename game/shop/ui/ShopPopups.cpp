/*
 * Opens the two shop popups in answer to shop events and fills them with the chest or card that
 * the event carries. Each subscribes in Awake and then hides itself, and keeps listening until
 * OnDestroy, since it has to hear the event while hidden. Show rejects incomplete data before it
 * touches the screen, so a bad event leaves the popup as it was. Hide just deactivates the object,
 * and the same instance is used again next time.
 */
#include "game/shop/ui/ShopPopups.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/cards/DeckCardInstance.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/ProgressBarHandler.h"
#include "game/chests/ChestConfig.h"
#include "game/services/ui/UiSprites.h"
#include "game/shop/KorvanIAPManager.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopIcons.h"

namespace game {

void IAP_ChestPopup::Awake() {
    subscription_ =
        eng::Subscription(ShopEvents::OnIAPChestPopup,
                          [this](const std::shared_ptr<ChestConfig>& chest) { Show(chest); });
    Hide();
}

void IAP_ChestPopup::OnDestroy() {
    subscription_.Reset();
}

void IAP_ChestPopup::Show(const std::shared_ptr<ChestConfig>& chest) {
    if (!chest) return;
    gameObject().SetActive(true);
    if (eng::UIImage* booster = ChestBooster.Get())
        booster->setSprite(UiSprites::Get(ChestIconName(*chest)));
    if (eng::Text* type = ChestType.Get())
        type->setText("Each " + chest->Name + " chest contains :");
    // The same calculation as on the offer tile, so both show the same number for a given level.
    const int cards = static_cast<int>(
        chest->CardAmountCurve.Evaluate(static_cast<float>(KorvanIAPManager::GetCurrentLevel())));
    if (eng::Text* quantity = Quantity.Get()) quantity->setText(std::to_string(cards) + " cards");

    // Lines are added until there is one per forced rarity, and they are kept for later chests.
    // Without a first line there is nothing to copy, so none are added.
    const size_t wanted = chest->ForcedRarities.size();
    eng::Text* first = Rarities.empty() ? nullptr : Rarities.front().Get();
    while (first && Rarities.size() < wanted) {
        // A copy of the first line, under the same parent, one line lower.
        auto* rect = first->gameObject().GetComponent<eng::RectTransform>();
        eng::RectTransform* copy =
            eng::RectTransform::Create(first->gameObject().name(), rect->parentRect());
        copy->setAnchors(rect->anchorMin(), rect->anchorMax());
        copy->setPivot(rect->pivot());
        copy->setSizeDelta(rect->sizeDelta());
        // The offset is counted from the first line, using the number of lines so far: with the
        // first at -620 and 60 high, the second lands at -680 and the third at -740.
        copy->setAnchoredPosition(
            rect->anchoredPosition() -
            eng::Vec2{0, rect->sizeDelta().y * static_cast<float>(Rarities.size())});
        auto* text = copy->gameObject().AddComponent<eng::Text>();
        text->setFontSize(first->fontSize());
        text->setColor(first->color());
        text->setBold(first->bold());
        text->setAlignment(first->alignment());
        // The copies are for reading only and must not catch taps.
        text->setRaycastTarget(false);
        Rarities.emplace_back(text);
    }
    // Surplus lines are switched off rather than removed: after a chest with three rarities, one
    // with a single rarity hides the second and third lines.
    for (size_t i = 0; i < Rarities.size(); ++i) {
        eng::Text* line = Rarities[i].Get();
        if (!line) continue;
        if (i < wanted) {
            const auto& forced = chest->ForcedRarities[i];
            // The share is stored as a fraction; adding a half before the cut rounds it to the
            // nearest percent, so 0.125 becomes 13.
            line->setText(fmt::format("At least {}% of {} cards",
                                      static_cast<int>(forced.percent * 100.0f + 0.5f),
                                      RarityName(forced.Rarity)));
            line->gameObject().SetActive(true);
        } else {
            line->gameObject().SetActive(false);
        }
    }
}

void IAP_ChestPopup::Hide() {
    gameObject().SetActive(false);
}

void SingleCardRewardPopup::Awake() {
    subscription_ = eng::Subscription(
        ShopEvents::OnSingleCardReward,
        [this](const DeckCardInstance& card, int quantity) { Show(&card, quantity); });
    Hide();
}

void SingleCardRewardPopup::OnDestroy() {
    subscription_.Reset();
}

// The card needs both its definition and its saved state, as the amount owned is read from the
// latter. The object is activated last, once everything is filled in.
void SingleCardRewardPopup::Show(const DeckCardInstance* card, int quantity) {
    if (!card || !card->Config || !card->Save) return;
    if (CardItemView* view = CardTemplate.Get()) view->Refresh(*card->Config);
    if (eng::GameObject* notif = CanUpgradeNotif.Get()) notif->SetActive(card->CanUpgrade());
    if (eng::Text* amount = TextAmount.Get()) amount->setText("x" + std::to_string(quantity));
    if (ProgressBarHandler* bar = ProgressBar.Get()) {
        // At the top level there is no next upgrade to count towards, so the bar shows just the
        // amount owned.
        if (card->IsLevelMax())
            bar->SetMaxed(std::to_string(card->Save->Amount()));
        else
            bar->Set(card->Save->Amount(), card->UpgradeCardsNeeded());
    }
    gameObject().SetActive(true);
}

void SingleCardRewardPopup::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
