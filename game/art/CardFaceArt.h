#pragma once
// The face of a ship card as the menus show it (deck, chest openings, shop rewards), in the same
// look as the battle's offer cards: a card body in the rarity's colours with a sea window and a
// name plate (the background, one per rarity), and the ship sailing up inside that window (the
// card's art, one per hull style and tier). The screens write the name on the plate and put the
// level stars along the top band.
//
//   kit.Find(CardBackgroundName(2));              // "card/face/epic"
//   kit.Find(CardArtName("broadside", 1));        // "card/art/broadside/t1"
#include <string>

#include "game/art/ArtImage.h"
#include "game/art/ShipStyle.h"

namespace game::art {

// Where the parts of the face sit, in pixels of the background picture (x right, y down). UI
// elements place themselves by these proportions.
struct CardFaceLayout {
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;
    // The top band where the stars go.
    static constexpr int kStarsTop = 8;
    static constexpr int kStarsHeight = 36;
    // The sea window, which the art picture covers exactly.
    static constexpr int kWindowX = 20;
    static constexpr int kWindowY = 46;
    static constexpr int kWindowWidth = kWidth - 2 * kWindowX;
    static constexpr int kWindowHeight = 190;
    // The name plate.
    static constexpr int kPlateX = 16;
    static constexpr int kPlateY = 246;
    static constexpr int kPlateWidth = kWidth - 2 * kPlateX;
    static constexpr int kPlateHeight = 54;
};

// Rarity 0 (common) to 3 (legendary); others are clamped.
ArtImage DrawCardBackground(int rarity);
// The ship in its sea window, bow up; transparent outside the window's rounded corners.
ArtImage DrawCardArt(const HullStyle& style, int tier);

// A green round badge with an up arrow: an upgrade is ready.
ArtImage DrawUpgradeBadge();
inline constexpr const char* kUpgradeBadgeName = "card/upgrade";

std::string CardBackgroundName(int rarity);
std::string CardArtName(const std::string& styleName, int tier);

// Registers the backgrounds and the art of every built-in style and tier (painted on first use).
void AddCardFaceArt(class ArtKit& kit);

}  // namespace game::art
