#pragma once
// Events through which the deck screen and its popups talk to each other.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/DeckCardInstance.h"

namespace game {

// A slot's rectangle on screen: lower-left corner and size, in screen units.
struct ScreenRect {
    eng::Vec2 Position;
    eng::Vec2 Size;
};

class DeckEvents {
  public:
    static inline eng::Event<int> OnSelectionChanged;  // slot index
    static inline eng::Event<const DeckCardExampleConfig&> OnCardUpgraded;
    static inline eng::Event<bool> OnDeckView;  // shown
    static inline eng::Event<const DeckCardInstance&> OnCardInfosPopup;
    static inline eng::Event<const DeckCardInstance&, ScreenRect> OnAvailableCardClicked;
    static inline eng::Event<bool> OnSelectingWhileFull;
};

}  // namespace game
