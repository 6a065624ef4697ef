#pragma once
// The menu bot's deck chore: upgrades every card it can afford (fleet first) and fills empty
// fleet slots, through the page's real buttons, one tap per call, as a player would.
#include <functional>

namespace game {

class CardInfosPopup;
class DeckFrayView;

class DeckAutoplay {
  public:
    // An owned card that can be upgraded now, or an empty fleet slot and an owned card to put in.
    static bool HasWork();
    // One tap: opens the deck tab (with `openDeckTab`), a card's popup, or presses the popup's
    // Upgrade, Select or Close. True while there is more to do.
    static bool Step(DeckFrayView& view, CardInfosPopup& popup,
                     const std::function<void()>& openDeckTab);
};

}  // namespace game
