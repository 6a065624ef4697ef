#pragma once
// The shop tab's page: daily deals, special offers, chests, gems and coins, each offer a tile,
// plus the overlays a purchase opens (the store's waiting view, a chest offer's contents, the card
// a purchase granted). Builds the purchase manager too when start-up has not.
#include <functional>
#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

class ShopView;

void BuildShopTab(eng::World& world, eng::GameObject& page);

// The shop screen of the current scene (null when none is built).
ShopView* CurrentShopView();

// Makes sure the purchase manager runs (start-up's managers normally create it).
void EnsurePurchaseManager();

// For the settings' Restore button: restores the store's purchases and reports a line for the
// player ("Purchases restored", "Nothing to restore", "Restore failed").
void RestoreStorePurchases(std::function<void(const std::string&)> report);

// The menu bot's chore: buys the first affordable daily deal paid in coins, one per call; false
// when there is none left.
bool BuyAffordableDailyDeal();

}  // namespace game
