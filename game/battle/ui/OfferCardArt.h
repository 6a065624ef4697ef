#pragma once
// The pictures of the draft's offer cards: a card in the ship's rarity colour with the ship's hull
// (bow up) in a sea window, one star per tier, an upgrade badge on tier 2 and 3 cards, and an
// empty plate at the bottom where the screen writes the ship's name.
#include <memory>
#include <vector>

#include "game/art/ArtImage.h"

namespace game {
class ShipDefinition;
}

namespace game {

struct OfferCardLayout {
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 468;
    // The name plate, in pixels from the bottom of the picture.
    static constexpr int kPlateBottom = 22;
    static constexpr int kPlateHeight = 78;
};

art::ArtImage DrawOfferCard(const game::ShipDefinition& ship, int tier);

// Adds every ship's offer card pictures (the names its card fields give, for tiers 1 to 3) to the
// art kit, painted when first shown. Names already in the kit are left alone.
void RegisterOfferCards(const std::vector<std::shared_ptr<game::ShipDefinition>>& ships);

}  // namespace game
