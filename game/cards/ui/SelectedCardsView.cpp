/*
 * Draws the deck's selected positions as a row of pooled slots and runs the looping pulse of
 * replace mode. Refresh maps position i to slot i, and a position without a card keeps its frame
 * but hides the card inside. Starting and stopping the pulse share one sequence handle, and both
 * put the scales back to 1 themselves.
 */
#include "game/cards/ui/SelectedCardsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardSlot.h"
#include "game/cards/ui/DeckViewPool.h"

namespace game {

void SelectedCardSlot::Refresh(const std::optional<DeckCardInstance>& card) {
    // Any refresh clears the mark, even during the pulse; OnSelectingWhileFull has to run again to
    // bring it back.
    if (eng::GameObject* icon = SelectionIcon.Get()) icon->SetActive(false);
    game::AvailableCardSlot* inner = AvailableCardSlot.Get();
    if (!inner) return;
    if (card) inner->Refresh(*card);
    inner->gameObject().SetActive(card.has_value());
}

void SelectedCardsView::Refresh() {
    DeckManager* deck = DeckManager::Instance();
    if (!deck) return;
    const auto slots = deck->GetAllSelectedInstance();
    eng::RectTransform* parent = LayoutParent.Get();
    // Dead views are dropped here first, which is why the loop below uses each view without a null
    // check.
    EnsureViews<SelectedCardSlot>(SelectedCardSlots, slots.size(), [&]() -> SelectedCardSlot* {
        return parent && CardTemplate ? CardTemplate(*parent) : nullptr;
    });
    for (size_t i = 0; i < SelectedCardSlots.size(); ++i) {
        SelectedCardSlot* view = SelectedCardSlots[i].Get();
        const bool used = i < slots.size();
        view->gameObject().SetActive(used);
        if (used) view->Refresh(slots[i]);
    }
    if (parent) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

void SelectedCardsView::OnSelectingWhileFull() {
    // The old loop must end first, or two sequences would drive the same scales. It can stop
    // mid-pulse, say at 1.05, so each slot restarts from 1 below.
    _sequence.Kill();
    _sequence = eng::Tweens::NewSequence();
    for (auto& ref : SelectedCardSlots) {
        SelectedCardSlot* slot = ref.Get();
        if (!slot || !slot->gameObject().activeInHierarchy()) continue;
        eng::Transform& t = slot->transform();
        t.setLocalScale({1, 1, 1});
        // Inserting everything at time 0 makes the slots pulse together rather than one after
        // another.
        _sequence.Insert(0, eng::DoScale(t, kPulseScale, kPulseSeconds));
        if (eng::GameObject* icon = slot->SelectionIcon.Get()) icon->SetActive(true);
    }
    if (eng::GameObject* hint = ReplaceHint.Get()) hint->SetActive(true);
    // Yoyo plays each pass backwards after the forward one: 0.2 s up to 1.08, 0.2 s back to 1,
    // without end.
    _sequence.SetEase(eng::Ease::OutQuad).SetLoops(-1, eng::LoopType::Yoyo).SetLink(this);
}

void SelectedCardsView::KillSequence() {
    _sequence.Kill();
    if (eng::GameObject* hint = ReplaceHint.Get()) hint->SetActive(false);
    // Inactive slots are reset too, since one may have been hidden after the pulse began.
    for (auto& ref : SelectedCardSlots) {
        SelectedCardSlot* slot = ref.Get();
        if (!slot) continue;
        slot->transform().setLocalScale({1, 1, 1});
        if (eng::GameObject* icon = slot->SelectionIcon.Get()) icon->SetActive(false);
    }
}

}  // namespace game
