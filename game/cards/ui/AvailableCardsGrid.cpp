/*
 * Shows the player's owned cards as a grid of reused views and lets a button cycle their order.
 * Refresh takes all cards from the deck manager, filters and sorts them with SortOwned, writes the
 * count, and fills the views by index. The order button only changes _order and runs Refresh
 * again, which keeps the label and the grid in step.
 */
#include "game/cards/ui/AvailableCardsGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/DeckViewPool.h"

namespace game {

const char* AvailableCardsGrid::OrderName(CardOrder order) {
    switch (order) {
        case CardOrder::Level:
            return "Level";
        case CardOrder::Rarity:
            return "Rarity";
        case CardOrder::Unlock:
            return "Unlock";
    }
    // Reached only by a value outside the enum.
    return "Unlock";
}

AvailableCardsGrid::CardOrder AvailableCardsGrid::NextOrder(CardOrder order) {
    switch (order) {
        case CardOrder::Level:
            return CardOrder::Rarity;
        case CardOrder::Rarity:
            return CardOrder::Unlock;
        case CardOrder::Unlock:
            return CardOrder::Level;
    }
    return CardOrder::Level;
}

std::vector<DeckCardInstance> AvailableCardsGrid::SortOwned(std::vector<DeckCardInstance> cards,
                                                            CardOrder order) {
    // A card counts as owned once it has a level or at least one copy, so only level 0 with no
    // copies is dropped.
    std::erase_if(cards, [](const DeckCardInstance& c) {
        return c.Save->Level() <= 0 && c.Save->Amount() <= 0;
    });
    // Runs for each order, because the stable sorts below keep this sequence among equals: two
    // Epic cards that need levels 5 and 2 come out as 2, then 5. For Unlock it is the final order.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return a.Config->LevelRequired() < b.Config->LevelRequired();
    });
    if (order == CardOrder::Level) {
        std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
            return a.GetPowerLevel() > b.GetPowerLevel();
        });
    } else if (order == CardOrder::Rarity) {
        std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
            return static_cast<int>(a.Config->Rarity) > static_cast<int>(b.Config->Rarity);
        });
    }
    return cards;
}

void AvailableCardsGrid::Refresh() {
    if (eng::Text* label = OrderButtonText.Get()) label->setText(OrderName(_order));
    DeckManager* deck = DeckManager::Instance();
    // Without a deck manager the button label is already updated, but the count and the views stay
    // as they were.
    if (!deck) return;
    const std::vector<DeckCardInstance> all = deck->GetAllInstances();
    // SortOwned works on its own copy, so `all` keeps every card for the total, as in "12/30".
    const std::vector<DeckCardInstance> owned = SortOwned(all, _order);
    if (eng::Text* label = UnlockedText.Get())
        label->setText(std::to_string(owned.size()) + "/" + std::to_string(all.size()));

    eng::RectTransform* parent = LayoutParent.Get();
    EnsureViews<AvailableCardSlot>(CardVisuals, owned.size(), [&]() -> AvailableCardSlot* {
        return parent && CardTemplate ? CardTemplate(*parent) : nullptr;
    });
    for (size_t i = 0; i < CardVisuals.size(); ++i) {
        AvailableCardSlot* view = CardVisuals[i].Get();
        // Fleet cards leave their place hidden, so the grid closes up.
        const bool shown = i < owned.size() && !owned[i].IsSelected();
        if (shown) view->Refresh(owned[i]);
        // Views past the end of the owned list are hidden, not destroyed, and serve again when the
        // list grows.
        view->gameObject().SetActive(shown);
    }
    // Comes after the loop, because the layout depends on which views ended up active.
    if (parent) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

void AvailableCardsGrid::OnOrderButtonClicked() {
    _order = NextOrder(_order);
    Refresh();
}

}  // namespace game
