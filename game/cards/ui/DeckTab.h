#pragma once
// The deck tab of the menu: builds the page's content (fleet row, collection grid, cards still to
// find, card popup) on `page`, a rectangle filling the tab's page.
//
//   BuildDeckTab(world, *page);   // the page then follows the menu's tab changes
#include "engine/core/World.h"

namespace eng {
class GameObject;
}

namespace game {

class CardInfosPopup;
class DeckFrayView;

void BuildDeckTab(eng::World& world, eng::GameObject& page);

// The same, telling what it built (tests, screenshots, the autoplay chore).
struct DeckPage {
    DeckFrayView* view = nullptr;
    CardInfosPopup* popup = nullptr;
};
DeckPage BuildDeckPage(eng::GameObject& page);

}  // namespace game
