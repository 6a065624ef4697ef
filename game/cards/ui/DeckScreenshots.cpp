/*
 * Brings the deck page into two states worth a picture by pressing the page's own buttons. Each
 * table entry pairs an action that sets the state up with a check that tells whether it has been
 * reached. The actions give up quietly when a view is missing, in which case the check stays
 * false. Taking the replace picture can change the player's deck, since SpareCard may add a card.
 */
#include "game/cards/ui/DeckScreenshots.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/AvailableCardsGrid.h"
#include "game/cards/ui/CardInfosPopup.h"
#include "game/cards/ui/DeckFrayView.h"
#include "game/cards/ui/DeckTab.h"
#include "game/cards/ui/SelectedCardsView.h"
#include "game/services/Screenshots.h"
#include "game/services/UISpawner.h"
#include "game/services/nav/NavBarManager.h"

namespace game {

namespace {

constexpr const char* kMenu = "ExampleMenuScene";

DeckFrayView* Page() {
    return eng::World::FindObjectOfType<DeckFrayView>();
}

void OpenDeckTab() {
    // The work is done in the loop's condition, which closes one popup per pass until none is
    // left, so that nothing covers the page.
    if (UISpawner* spawner = UISpawner::Instance())
        while (spawner->CloseTopmostPopup()) {
        }
    if (NavBarManager* nav = NavBarManager::Instance()) nav->OpenMenu(ScrollMenuType::Deck);
}

void Tap(AvailableCardSlot* slot) {
    if (!slot) return;
    if (auto* button = slot->GetComponent<eng::Button>()) button->Press();
}

// An owned card outside the fleet. A player straight out of the first match may have none; the
// picture then gets one copy of the card chests drop first, as a chest would give it.
AvailableCardSlot* SpareCard(DeckFrayView& page) {
    // The first active cell in the collection grid. It is a lambda because it is asked twice,
    // before and after a card is given.
    auto visible = [&]() -> AvailableCardSlot* {
        for (auto& slot : page.availableCardsGrid->CardVisuals)
            if (slot && slot->gameObject().activeInHierarchy()) return slot.Get();
        return nullptr;
    };
    if (AvailableCardSlot* slot = visible()) return slot;
    DeckManager* deck = DeckManager::Instance();
    if (!deck) return nullptr;
    std::optional<DeckCardInstance> first;
    for (const DeckCardInstance& card : deck->GetAllInstances()) {
        if (card.IsUnlocked()) continue;
        // Among the cards not yet unlocked, the lowest required level wins, and the first found
        // wins a tie: levels 4, 2 and 2 give the second card.
        if (!first || card.Config->LevelRequired() < first->Config->LevelRequired()) first = card;
    }
    if (!first) return nullptr;
    eng::Log::Info("[Screenshots] One copy of " + first->Config->ID + " for the replace picture");
    deck->CollectCards(first->Config->ID, 1);
    // The grid has to be refreshed before the second look, or the new card might have no active
    // cell yet.
    page.Refresh();
    return visible();
}

}  // namespace

void RegisterDeckShots() {
    Screenshots::Add(
        {"deck-card-popup.png", kMenu,
         [] {
             OpenDeckTab();
             DeckFrayView* page = Page();
             // The first fleet slot is used; with no slots Tap receives null and does nothing.
             if (page && page->SelectedCardsView)
                 Tap(page->SelectedCardsView->SelectedCardSlots.empty()
                         ? nullptr
                         : page->SelectedCardsView->SelectedCardSlots[0]->AvailableCardSlot.Get());
         },
         [] {
             CardInfosPopup* popup = FindCardInfosPopup();
             return popup && popup->IsShown();
         },
         0.8});
    Screenshots::Add({"deck-replace.png", kMenu,
                      [] {
                          OpenDeckTab();
                          DeckFrayView* page = Page();
                          CardInfosPopup* popup = FindCardInfosPopup();
                          if (!page || !popup) return;
                          // The tap opens the popup for a card outside the fleet, and pressing
                          // Select there is what can start replace mode. The check below looks at
                          // the mode itself, not at the popup.
                          Tap(SpareCard(*page));
                          if (popup->IsShown() && popup->SelectButton) popup->SelectButton->Press();
                      },
                      [] {
                          DeckFrayView* page = Page();
                          return page && page->IsReplacing();
                      },
                      0.7});
}

}  // namespace game
