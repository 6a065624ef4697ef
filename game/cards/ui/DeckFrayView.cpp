/*
 * Keeps the deck page in step with the deck's data by refreshing all three card views on a change
 * rather than patching single cards. One subscription set lives from Awake to OnDestroy and
 * handles page moves, card taps and the tab's dot; the other is filled by Show and emptied by
 * Hide. A tap reaches AvailableCardClicked, which remembers the card and asks for its popup. If
 * the selecting-while-full event then arrives, the remembered card is the one waiting, and a tap
 * on a fleet card swaps the two. UnClickCard ends that mode.
 */
#include "game/cards/ui/DeckFrayView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/AvailableCardsGrid.h"
#include "game/cards/ui/LockedCardsGrid.h"
#include "game/cards/ui/SelectedCardsView.h"
#include "game/chests/ChestEvents.h"
#include "game/services/SoundManager.h"
#include "game/services/nav/NavBarManager.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

void ButtonClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

void DeckFrayView::Awake() {
    always_.Add(NavBarEvents::OnScrollFromTo, [this](ScrollMenuType from, ScrollMenuType to) {
        PageChanged(from == ScrollMenuType::Deck, to == ScrollMenuType::Deck);
    });
    // Drawn for a swipe before the tab opens: the cards must be there already.
    always_.Add(NavBarEvents::OnPagePeek, [this](ScrollMenuType tab) {
        if (tab == ScrollMenuType::Deck) Refresh();
    });
    always_.Add(DeckEvents::OnAvailableCardClicked,
                [this](const DeckCardInstance& card, ScreenRect rect) {
                    AvailableCardClicked(card, rect);
                });
    // The dot also follows what changes while the page is away: coins won, cards from chests.
    always_.Add(DataManager::OnSoftChanged, [] { UpdateNotification(); });
    always_.Add(ChestEvents::OnChestOpened,
                [](const std::vector<ChestLoot>&, std::function<void()>) { UpdateNotification(); });
    // The page starts hidden, so whileShown_ stays empty until Show runs.
    Hide();
}

void DeckFrayView::UpdateNotification() {
    NavBarManager* nav = NavBarManager::Instance();
    DeckManager* deck = DeckManager::Instance();
    if (nav && deck) nav->SetNotification(ScrollMenuType::Deck, deck->ShouldShowNotif());
}

void DeckFrayView::OnDestroy() {
    // The handlers capture this, so both sets are dropped before the owned objects are destroyed.
    always_.Clear();
    whileShown_.Clear();
    for (auto& object : OwnedObjects)
        if (object.Alive()) eng::World::Destroy(object.Get());
}

bool DeckFrayView::IsShown() const {
    eng::GameObject* page = Page.Get();
    // Without a page object, a filled whileShown_ stands for shown, since Show fills it and Hide
    // clears it.
    return page ? page->activeSelf() : whileShown_.Size() > 0;
}

// Acts only when the deck is entered or left: deck to deck, or a move between two other tabs, does
// nothing. The page is switched before OnDeckView goes out, so listeners find it in its new state.
void DeckFrayView::PageChanged(bool fromDeck, bool toDeck) {
    if (toDeck && !fromDeck) {
        Show();
        UnClickCard();
        DeckEvents::OnDeckView.Invoke(true);
    } else if (fromDeck && !toDeck) {
        Hide();
        UnClickCard();
        DeckEvents::OnDeckView.Invoke(false);
    }
}

void DeckFrayView::Show() {
    if (eng::GameObject* page = Page.Get()) page->SetActive(true);
    Refresh();
    // Show may run twice with no Hide between; clearing first keeps the handlers from being added
    // twice.
    whileShown_.Clear();
    whileShown_.Add(DeckEvents::OnCardUpgraded,
                    [this](const DeckCardExampleConfig& card) { CardUpgraded(card); });
    whileShown_.Add(DeckEvents::OnSelectionChanged, [this](int index) { SelectionChanged(index); });
    whileShown_.Add(ChestEvents::OnChestOpened, [this](const std::vector<ChestLoot>&,
                                                       std::function<void()>) { ChestOpened(); });
    whileShown_.Add(DeckEvents::OnSelectingWhileFull,
                    [this](bool enable) { SelectingWhileFull(enable); });
    if (gameObject().activeInHierarchy()) StartRoutine(RebuildAfterFrame());
}

void DeckFrayView::Hide() {
    if (eng::GameObject* page = Page.Get()) page->SetActive(false);
    whileShown_.Clear();
}

eng::TimedRoutine DeckFrayView::RebuildAfterFrame() {
    // Texts and sizes settle during the first frame shown; lay the content out again after it.
    co_await eng::NextFrame();
    if (eng::RectTransform* content = ScrollRect.Get())
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void DeckFrayView::Refresh() {
    if (AvailableCardsGrid* grid = availableCardsGrid.Get()) grid->Refresh();
    if (game::LockedCardsGrid* grid = LockedCardsGrid.Get()) grid->Refresh();
    if (game::SelectedCardsView* row = SelectedCardsView.Get()) row->Refresh();
    // The layout comes after the three views, because it has to measure the cells they have just
    // changed.
    if (eng::RectTransform* content = ScrollRect.Get())
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    UpdateNotification();
}

void DeckFrayView::OnBackgroundClicked() {
    UnClickCard();
}

void DeckFrayView::UnClickCard() {
    _currentClickedCard.reset();
    _replacing = false;
    // While the page is shown this event comes back to SelectingWhileFull(false), which does not
    // call UnClickCard, so there is no loop.
    DeckEvents::OnSelectingWhileFull.Invoke(false);
}

void DeckFrayView::ScrollToTop() {
    if (eng::RectTransform* content = ScrollRect.Get())
        eng::DoAnchorPosY(*content, 0, kScrollTopSeconds);
}

void DeckFrayView::CardUpgraded(const DeckCardExampleConfig&) {
    Refresh();
}

// The index is not needed: a change in one slot can alter the collection as well, so the whole
// page is refreshed.
void DeckFrayView::SelectionChanged(int) {
    Refresh();
    ScrollToTop();
    UnClickCard();
}

void DeckFrayView::ChestOpened() {
    Refresh();
    UnClickCard();
}

void DeckFrayView::SelectingWhileFull(bool enable) {
    game::SelectedCardsView* row = SelectedCardsView.Get();
    if (!enable) {
        if (row) row->KillSequence();
        return;
    }
    ScrollToTop();
    _replacing = true;
    if (row) row->OnSelectingWhileFull();
}

void DeckFrayView::AvailableCardClicked(const DeckCardInstance& card, ScreenRect) {
    // A swap needs all three: replace mode, a waiting card and a tapped card from the fleet. Any
    // other tap falls through, and the tapped card becomes the remembered one.
    if (_replacing && _currentClickedCard && card.IsSelected()) {
        // The unselect refreshes the page and leaves replace mode, clearing the waiting card,
        // so it is taken first.
        DeckCardInstance waiting = *_currentClickedCard;
        DeckCardInstance leaving = card;
        // Unselect goes first: the fleet was full when the mode began, so a slot has to be freed
        // for the waiting card.
        leaving.Unselect();
        waiting.Select();
        if (DeckManager* deck = DeckManager::Instance()) {
            deck->DoVibrate();
            deck->DoEquipSound();
        }
        ButtonClickSound();
        return;
    }
    ButtonClickSound();
    _currentClickedCard = card;
    DeckEvents::OnCardInfosPopup.Invoke(card);
}

}  // namespace game
