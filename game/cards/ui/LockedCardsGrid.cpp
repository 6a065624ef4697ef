/*
 * Lists the cards that have neither a level nor a copy, lowest required level first, on slot views
 * reused between refreshes. The grid filters and sorts the deck's instances, grows its pool to
 * match and hands each slot one config, and the slot compares the player's level with the card's
 * to choose which of its two parents to show.
 */
#include "game/cards/ui/LockedCardsGrid.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/CardItemView.h"
#include "game/cards/ui/DeckViewPool.h"
#include "game/chests/ChestsManager.h"

namespace game {

void LockedCardSlot::Refresh(const DeckCardExampleConfig& config) {
    gameObject().SetActive(true);
    if (game::CardItemView* face = CardItemView.Get()) face->Refresh(config);
    const int required = config.LevelRequired();
    const int level = ChestsManager::GetPlayerLevel();
    if (eng::GameObject* o = LockedLevelParent.Get()) o->SetActive(level < required);
    if (eng::GameObject* o = CanBeLootedParent.Get()) o->SetActive(level >= required);
    if (eng::Text* text = LockedLevelText.Get())
        text->setText("Unlock at level " + std::to_string(required));
}

void LockedCardsGrid::Refresh() {
    DeckManager* deck = DeckManager::Instance();
    if (!deck) return;
    std::vector<DeckCardInstance> locked = deck->GetAllInstances();
    // One spare copy is enough to drop a card from this list, even while its level is still 0.
    std::erase_if(locked, [](const DeckCardInstance& c) {
        return c.Save->Level() > 0 || c.Save->Amount() > 0;
    });
    // Stable, so cards unlocking at the same level keep the deck's own order from one refresh to
    // the next.
    std::stable_sort(locked.begin(), locked.end(), [](const auto& a, const auto& b) {
        return a.Config->LevelRequired() < b.Config->LevelRequired();
    });

    eng::RectTransform* parent = LayoutParent.Get();
    EnsureViews<LockedCardSlot>(CardVisuals, locked.size(), [&]() -> LockedCardSlot* {
        return parent && CardTemplate ? CardTemplate(*parent) : nullptr;
    });
    // Views and cards share an index: with 5 locked cards and 7 pooled views, views 5 and 6 are
    // hidden. A selected card's view is hidden too, and the next card does not move into it.
    for (size_t i = 0; i < CardVisuals.size(); ++i) {
        LockedCardSlot* view = CardVisuals[i].Get();
        if (i < locked.size() && !locked[i].IsSelected())
            view->Refresh(*locked[i].Config);
        else
            view->gameObject().SetActive(false);
    }
    if (parent) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

}  // namespace game
