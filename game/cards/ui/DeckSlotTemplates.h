#pragma once
// The look of the deck page's three kinds of card slot, built in code: the templates the grids
// and the fleet row make their views from.
#include "engine/core/Math.h"

namespace eng {
class RectTransform;
}

namespace game {

class AvailableCardSlot;
class LockedCardSlot;
class SelectedCardSlot;

struct DeckSlotLayout {
    static constexpr eng::Vec2 kFace{240, 320};
    static constexpr eng::Vec2 kOwnedCell{240, 384};   // face, then the copies bar
    static constexpr eng::Vec2 kLockedCell{240, 380};  // face, then the unlock line
    static constexpr eng::Vec2 kFleetSlot{292, 430};   // a frame around an owned card
};

// An owned card with a tap button; `stars` is the number of level stars it can show.
AvailableCardSlot* BuildAvailableCardSlot(eng::RectTransform& parent, int stars);
LockedCardSlot* BuildLockedCardSlot(eng::RectTransform& parent);
SelectedCardSlot* BuildSelectedCardSlot(eng::RectTransform& parent, int stars);

}  // namespace game
