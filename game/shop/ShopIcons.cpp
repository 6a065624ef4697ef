/*
 * Picks picture names for the shop, replacing an empty name or one the art kit lacks with a
 * fallback.
 */
#include "game/shop/ShopIcons.h"

#include <algorithm>

#include "game/art/ArtKit.h"
#include "game/chests/ChestConfig.h"
#include "game/chests/ChestsManager.h"

namespace game {

std::string KitPictureOr(const std::string& name, const std::string& fallback) {
    return !name.empty() && art::ArtKit::Instance().Has(name) ? name : fallback;
}

std::string ChestIconName(const ChestConfig& chest) {
    int rarity = 0;
    if (ChestsManager* chests = ChestsManager::Instance(); chests && chests->Config) {
        const auto& list = chests->Config->_configs;
        // The place in the list serves as the rarity: the third chest gets 2, and the sixth gets
        // 5, later clamped to 3. An unlisted chest or a missing manager leaves 0.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& c) { return c && c->ID == chest.ID; });
        if (it != list.end()) rarity = static_cast<int>(it - list.begin());
    }
    return KitPictureOr(
        chest.IconClosed,
        std::string("chest/") + art::RarityName(std::clamp(rarity, 0, 3)) + "/closed");
}

}  // namespace game
