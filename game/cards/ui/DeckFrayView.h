#pragma once
// The deck page's controller: shows the fleet, the collection and the cards still to find,
// refreshes them on every deck event while shown, opens the card popup on a tap, and runs replace
// mode (a card chosen while the fleet is full waits; the next tap on a fleet card swaps it in).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"
#include "game/cards/DeckCardInstance.h"
#include "game/cards/DeckEvents.h"
#include "game/chests/ChestLoot.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {

class AvailableCardsGrid;
class LockedCardsGrid;
class SelectedCardsView;

class DeckFrayView : public eng::Component {
  public:
    static constexpr float kScrollTopSeconds = 0.5f;

    eng::Ref<game::SelectedCardsView> SelectedCardsView;
    eng::Ref<AvailableCardsGrid> availableCardsGrid;
    eng::Ref<game::LockedCardsGrid> LockedCardsGrid;
    eng::Ref<eng::RectTransform> ScrollRect;  // the scrolling content
    // What Show and Hide switch on and off: the page's content (the page object itself stays
    // active for the menu's pager).
    eng::Ref<eng::GameObject> Page;
    // Objects made for the page outside it (the popup's canvas), destroyed with it.
    std::vector<eng::Ref<eng::GameObject>> OwnedObjects;

    void Show();
    void Hide();
    bool IsShown() const;
    void Refresh();
    // The full-screen background: leaves replace mode.
    void OnBackgroundClicked();
    // The menu's pager moved: shows the page when it arrives, hides it when it leaves.
    void PageChanged(bool fromDeck, bool toDeck);
    // The deck tab's dot: on while a fleet card can be upgraded (and more than one card is owned).
    static void UpdateNotification();

    bool IsReplacing() const { return _replacing; }
    const std::optional<DeckCardInstance>& ClickedCard() const { return _currentClickedCard; }

    // Handlers of the deck events.
    void AvailableCardClicked(const DeckCardInstance& card, ScreenRect rect);
    void CardUpgraded(const DeckCardExampleConfig& card);
    void SelectionChanged(int index);
    void ChestOpened();
    void SelectingWhileFull(bool enable);

  protected:
    void Awake() override;
    void Start() override { UpdateNotification(); }
    void OnDestroy() override;

  private:
    void UnClickCard();
    void ScrollToTop();
    eng::TimedRoutine RebuildAfterFrame();

    bool _replacing = false;
    std::optional<DeckCardInstance> _currentClickedCard;
    eng::Subscriptions always_;      // creation to destruction
    eng::Subscriptions whileShown_;  // Show to Hide
};

}  // namespace game
