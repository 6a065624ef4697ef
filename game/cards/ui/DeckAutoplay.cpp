/*
 * Plays the deck page for the menu bot by pressing its buttons, keeping no state of its own
 * between calls. Step decides afresh from what is on screen: an open popup is dealt with first,
 * then a closed deck tab, then replace mode, and last a card picked by NextCard is tapped. HasWork
 * answers from the deck's data alone, while NextCard and the press helpers also need the matching
 * views to be active.
 */
#include "game/cards/ui/DeckAutoplay.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/AvailableCardsGrid.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/DeckFrayView.h"
#include "game/cards/ui/SelectedCardsView.h"

namespace game {

namespace {

bool HasEmptySlot(DeckManager& deck) {
    const auto slots = deck.GetAllSelectedInstance();
    return std::any_of(slots.begin(), slots.end(), [](const auto& s) { return !s.has_value(); });
}

// The owned card outside the fleet that an empty slot should get: the strongest.
std::optional<DeckCardInstance> BestSpare(DeckManager& deck) {
    // The strict comparison keeps the earlier of two equally strong cards: with powers 5, 8 and 8
    // the second card wins. The result stays empty when every owned card is already in the fleet.
    std::optional<DeckCardInstance> best;
    for (const DeckCardInstance& card : deck.GetAllCollectedCards()) {
        if (card.IsSelected()) continue;
        if (!best || card.GetPowerLevel() > best->GetPowerLevel()) best = card;
    }
    return best;
}

// BestSpare returns a copy, so the match is made by config ID and not by address.
bool IsBestSpare(DeckManager& deck, const DeckCardInstance& card) {
    const auto best = BestSpare(deck);
    return best && best->Config->ID == card.Config->ID;
}

// Tells whether the press really happened, so that Step can fall through to its next choice when
// the button is gone, hidden or not interactable.
bool Press(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.Get();
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    b->Press();
    return true;
}

bool TapSlot(AvailableCardSlot* slot) {
    if (!slot || !slot->gameObject().activeInHierarchy()) return false;
    auto* button = slot->GetComponent<eng::Button>();
    if (!button) return false;
    button->Press();
    return true;
}

// The view of the next card to open: a fleet card that can be upgraded, then a collection card
// that can, then (with a slot free) the best spare card.
AvailableCardSlot* NextCard(DeckFrayView& view, DeckManager& deck, bool fillSlot) {
    if (SelectedCardsView* fleet = view.SelectedCardsView.Get()) {
        for (auto& slot : fleet->SelectedCardSlots) {
            AvailableCardSlot* card = slot ? slot->AvailableCardSlot.Get() : nullptr;
            if (card && card->gameObject().activeInHierarchy() && card->Card() &&
                card->Card()->CanUpgrade())
                return card;
        }
    }
    AvailableCardsGrid* grid = view.availableCardsGrid.Get();
    if (!grid) return nullptr;
    // A spare is remembered rather than returned at once, because a card later in the grid may be
    // upgradable and upgrades go first.
    AvailableCardSlot* spare = nullptr;
    for (auto& ref : grid->CardVisuals) {
        AvailableCardSlot* card = ref.Get();
        if (!card || !card->gameObject().activeInHierarchy() || !card->Card()) continue;
        if (card->Card()->CanUpgrade()) return card;
        if (fillSlot && IsBestSpare(deck, *card->Card())) spare = card;
    }
    return spare;
}

}  // namespace

bool DeckAutoplay::HasWork() {
    DeckManager* deck = DeckManager::Instance();
    if (!deck) return false;
    for (const DeckCardInstance& card : deck->GetAllCollectedCards())
        if (card.CanUpgrade()) return true;
    // An empty slot counts as work only when a card can fill it; otherwise a small collection
    // would keep the bot busy for ever.
    return HasEmptySlot(*deck) && BestSpare(*deck).has_value();
}

bool DeckAutoplay::Step(DeckFrayView& view, CardInfosPopup& popup,
                        const std::function<void()>& openDeckTab) {
    DeckManager* deck = DeckManager::Instance();
    if (!deck) return false;
    if (popup.IsShown()) {
        const auto& card = popup.Card();
        if (card && card->CanUpgrade() && Press(popup.UpgradeButton)) return true;
        if (card && !card->IsSelected() && HasEmptySlot(*deck) && IsBestSpare(*deck, *card) &&
            Press(popup.SelectButton))
            return true;
        // Neither button applied or could be pressed, so the popup is closed to let a later call
        // reach the page.
        popup.OnCloseClicked();
        return HasWork();
    }
    if (!HasWork()) return false;
    if (!view.IsShown()) {
        if (!openDeckTab) return false;
        openDeckTab();
        return true;
    }
    // A card chosen while the fleet was full waits for a swap the bot does not make.
    if (view.IsReplacing()) {
        view.OnBackgroundClicked();
        return true;
    }
    // False when NextCard finds no active view to tap, even though HasWork was true.
    return TapSlot(NextCard(view, *deck, HasEmptySlot(*deck)));
}

}  // namespace game
