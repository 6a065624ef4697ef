#pragma once
namespace game {
// The shop's entries of the screenshot table: the daily deals, the gem packs, a chest offer's
// contents, a store purchase's dialog over the waiting view, and a new-card reward.
void RegisterShopShots();
}  // namespace game
