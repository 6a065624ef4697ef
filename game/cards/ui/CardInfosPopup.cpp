/*
 * Runs the card popup: it opens on a deck event, shows one card, and carries out its upgrade,
 * select and close buttons. Show keeps the card in card_, and Refresh and the upgrade and select
 * handlers work from it, doing nothing until a card has been shown. An upgrade redraws the popup
 * and leaves it open, while selecting or closing hides it.
 */
#include "game/cards/ui/CardInfosPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/DeckEvents.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/DeckCardStatInfos.h"
#include "game/cards/ui/UpgradeBurst.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

void ButtonClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

eng::GameObject& CardInfosPopup::RootObject() {
    eng::GameObject* root = Root.Get();
    return root ? *root : gameObject();
}

bool CardInfosPopup::IsShown() const {
    eng::GameObject* root = Root.Get();
    // Tests the whole hierarchy, so the popup also counts as not shown when a parent is inactive.
    return (root ? *root : gameObject()).activeInHierarchy();
}

void CardInfosPopup::Awake() {
    // The subscription outlives Hide, which is how the event can open the popup again. The handler
    // holds a bare `this`, so OnDestroy must drop it.
    shown_ = eng::Subscription(DeckEvents::OnCardInfosPopup,
                               [this](const DeckCardInstance& card) { Show(card); });
    Hide();
}

void CardInfosPopup::Show(const DeckCardInstance& card) {
    card_ = card;
    if (game::CardItemView* face = CardItemView.Get()) face->Refresh(card);
    if (eng::Text* text = Description.Get()) text->setText(card.Config->Description);
    // Set only here; Refresh leaves this button as it is.
    if (eng::Button* select = SelectButton.Get())
        select->gameObject().SetActive(!card.IsSelected());
    RootObject().SetActive(true);
    Refresh();
}

void CardInfosPopup::Hide() {
    RootObject().SetActive(false);
}

void CardInfosPopup::Refresh() {
    if (!card_) return;
    const DeckCardInstance& card = *card_;
    // Power levels start at 0 but are shown from 1, so power level 0 reads "Level 1".
    if (eng::Text* text = Level.Get())
        text->setText("Level " + std::to_string(card.GetPowerLevel() + 1));
    // Needs both enough copies and enough soft currency; it enables the button and also decides
    // whether the stat rows get their arrow.
    const bool affordable = card.HasEnoughCardsToUpgrade() && card.HasEnoughSoftToUpgrade();
    const bool maxed = card.IsLevelMax();
    if (eng::Button* upgrade = UpgradeButton.Get()) {
        upgrade->setInteractable(affordable);
        upgrade->gameObject().SetActive(!maxed);
    }
    if (eng::GameObject* mark = MaxedMark.Get()) mark->SetActive(maxed);
    if (!maxed) {
        if (eng::Text* price = UpgradePrice.Get()) {
            price->setText(std::to_string(card.UpgradePrice()));
            // Red means that soft currency is short. Missing copies only disable the button and
            // leave the price white.
            price->setColor(card.HasEnoughSoftToUpgrade() ? eng::Color(1, 1, 1, 1)
                                                          : eng::Color(1, 0, 0, 1));
        }
    }
    RefreshStats(card, affordable);
}

// Gives stat i to view i, adding views when there are too few and hiding the surplus. Three stats
// with one view make two copies; two stats with three views hide the last.
void CardInfosPopup::RefreshStats(const DeckCardInstance& card, bool useArrow) {
    const auto rows = card.Config->GetStats(card.GetPowerLevel());
    // Dead views go first, because the loop below uses each remaining entry without a check.
    std::erase_if(StatInfos, [](const auto& view) { return !view.Alive(); });
    const size_t count = std::max(rows.size(), StatInfos.size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= StatInfos.size()) {
            // Copies of the first row, under the same parent.
            if (StatInfos.empty() || !StatRowTemplate) break;
            // The first row is the only source of the parent, so an empty list cannot grow.
            eng::RectTransform* parent =
                eng::RectTransform::Of(StatInfos.front()->transform().parent());
            DeckCardStatInfos* copy = parent ? StatRowTemplate(*parent) : nullptr;
            if (!copy) break;
            StatInfos.emplace_back(copy);
        }
        DeckCardStatInfos* view = StatInfos[i].Get();
        if (i < rows.size())
            view->Refresh(rows[i], useArrow);
        else
            view->gameObject().SetActive(false);
    }
}

void CardInfosPopup::OnSelectClicked() {
    if (!card_) return;
    DeckCardInstance card = *card_;
    DeckManager* deck = DeckManager::Instance();
    if (card.Select()) {
        if (deck) {
            deck->DoVibrate();
            deck->DoEquipSound();
        }
    } else {
        // The fleet is full: the page waits for the fleet card to swap out.
        DeckEvents::OnSelectingWhileFull.Invoke(true);
    }
    ButtonClickSound();
    Hide();
}

void CardInfosPopup::OnUpgradeClicked() {
    if (!card_) return;
    DeckCardInstance card = *card_;
    // The button's state dates from the last Refresh, so both conditions are tested again before
    // the upgrade.
    if (!card.HasEnoughCardsToUpgrade() || !card.HasEnoughSoftToUpgrade()) return;
    card.DoUpgrade();
    if (DeckManager* deck = DeckManager::Instance()) {
        deck->DoVibrate();
        deck->DoUpgradeSound();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUpagrade();
    for (auto& fx : UpgradeFXs)
        if (UpgradeBurst* burst = fx.Get()) burst->Play();
    // The upgrade went through the local copy while this redraws from card_, so the two must share
    // their saved state.
    Refresh();
}

void CardInfosPopup::OnCloseClicked() {
    ButtonClickSound();
    Hide();
}

}  // namespace game
