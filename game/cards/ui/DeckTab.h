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

// Builds the page and registers the deck's menu chore for the autoplay bot.
void BuildDeckTab(eng::World& world, eng::GameObject& page);
// Adds the card popup to the panels a menu's spawner makes (call before the spawner is created).
void RegisterDeckPanels();
// The card popup of the current scene: the spawner's, or the one a page made for itself.
CardInfosPopup* FindCardInfosPopup();

// The page alone, telling what it built; without a spawner that makes the popup, the page makes
// its own on a canvas above the menu (tests, a page on its own).
struct DeckPage {
    DeckFrayView* view = nullptr;
    CardInfosPopup* popup = nullptr;
};
DeckPage BuildDeckPage(eng::GameObject& page);

}  // namespace game
