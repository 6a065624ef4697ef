/*
 * Draws the layers of a ship card as separate pictures and registers them for painting on demand.
 * The background and the art use the same window shape and sea gradient, so art laid at the
 * window's offset covers the empty sea exactly. Within a picture the order of calls is the
 * layering: a slightly larger ink shape goes down first and shows as an outline around the colour
 * placed on it. Names and drawings clamp the tier alike, so a name and its picture stay in step.
 */
#include "game/art/CardFaceArt.h"

#include <algorithm>

#include "game/art/ArtKit.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/ShipArt.h"
#include "game/art/Toon.h"

namespace game::art {

namespace p = palette;

namespace {

using L = CardFaceLayout;

struct FaceColours {
    Color main, light, dark;
};

// The offer cards' rarity colours, so a ship's card looks the same in the menus and the draft.
FaceColours ColoursOf(int rarity) {
    static const Color kMain[] = {p::kCommon, p::kRare, p::kEpic, p::kLegendary};
    // Out-of-range values take the nearest end: -1 uses the first colour, 7 the last.
    const Color main = kMain[std::clamp(rarity, 0, 3)];
    return {main, Lighten(main, 0.45f), Darken(main, 0.4f)};
}

Shape WindowShape(float x, float y) {
    return RoundedRect(x, y, L::kWindowWidth, L::kWindowHeight, 14);
}

Paint SeaPaint(float x, float y) {
    // The bright centre sits 40% down the window, at (100, 76) when x and y are 0. Passing the
    // window's offset gives the background the same sea as the art.
    return Paint::Radial({x + L::kWindowWidth * 0.5f, y + L::kWindowHeight * 0.4f},
                         L::kWindowHeight * 0.95f, Lighten(p::kSeaLight, 0.25f), p::kSeaDeep);
}

// The hull art points its bow down the picture; on a card the ship sails up.
eng::Image Turned(const eng::Image& ship) {
    // A half turn keeps width and height, so the unturned picture already has the right size for
    // measuring.
    if (!HasPixels(ship)) return ship;  // only measured
    eng::Image turned(ship.width, ship.height);
    for (int y = 0; y < ship.height; ++y) {
        for (int x = 0; x < ship.width; ++x) {
            // Mirrors both axes, which is a rotation and not a flip: in a 4 by 6 picture, (0, 0)
            // takes its colour from (3, 5).
            const uint8_t* src = ship.At(ship.width - 1 - x, ship.height - 1 - y);
            std::copy(src, src + 4, turned.At(x, y));
        }
    }
    return turned;
}

}  // namespace

ArtImage DrawCardBackground(int rarity) {
    const FaceColours r = ColoursOf(rarity);
    const float w = L::kWidth, h = L::kHeight;
    Canvas c(L::kWidth, L::kHeight);

    ToonStyle t;
    t.outline = 3.5f;
    t.shadowOffset = {0, 4};
    t.shadowBlur = 4;
    // Spans 6 to 234 across and 6 to 312 down. The margin holds the outline, with more below for
    // the shadow that falls 4 pixels down.
    const Shape card = RoundedRect(6, 6, w - 12, h - 14, 20);
    ToonFill(c, card, Paint::Vertical(6, h - 8, r.light, r.dark), t);
    c.Fill(Outline(RoundedRect(12, 12, w - 24, h - 26, 15), 2.5f), r.light, 0.6f);

    // An empty sea window: the art covers it, and a card without art still reads as a card.
    const Shape window = WindowShape(L::kWindowX, L::kWindowY);
    c.Fill(Inflate(window, 3), p::kInk);
    c.Fill(window, SeaPaint(L::kWindowX, L::kWindowY));

    // Rarity gems in the corners of the star band: one per step of rarity.
    const int steps = std::clamp(rarity, 0, 3) + 1;
    // Gems run leftwards from the right side: rarity 2 gives three, centred at x = 212, 197 and
    // 182, all at y = 238.
    for (int i = 0; i < steps; ++i) {
        const Vec2 g{w - 28.0f - i * 15.0f, L::kWindowY + L::kWindowHeight + 2.0f};
        const Shape gem = Rotate(RoundedRect(g.x - 5, g.y - 5, 10, 10, 2), 45, g);
        c.Fill(Inflate(gem, 1.8f), p::kInk);
        c.Fill(gem, Paint::Vertical(g.y - 6, g.y + 6, Lighten(r.light, 0.3f), r.main));
    }

    const Shape plate = RoundedRect(L::kPlateX, L::kPlateY, L::kPlateWidth, L::kPlateHeight, 13);
    c.Fill(Inflate(plate, 3), p::kInk);
    c.Fill(plate, Paint::Vertical(L::kPlateY, L::kPlateY + L::kPlateHeight, Lighten(r.dark, 0.1f),
                                  Darken(r.dark, 0.35f)));
    Gloss(c, plate, 0.2f);
    return Finish(c, 100);
}

ArtImage DrawCardArt(const HullStyle& style, int tier) {
    const float w = L::kWindowWidth, h = L::kWindowHeight;
    Canvas c(L::kWindowWidth, L::kWindowHeight);
    const Shape window = WindowShape(0, 0);
    c.Fill(window, SeaPaint(0, 0));
    for (int i = 0; i < 4; ++i) {  // a few wave crests
        // Crests lie at y = 28, 74, 120 and 166, alternating between right and left.
        const float y = 28 + i * 46.0f, x = (i % 2 ? 26.0f : 112.0f);
        c.Fill(Intersect(window, Capsule({x, y}, {x + 48, y}, 3)), p::kFoam, 0.35f);
    }

    const eng::Image hull = Turned(DrawShip(style, ArtSide::Ally, std::clamp(tier, 1, 3)).image);
    // The tighter side decides, leaving at least 12 pixels left and right and 7 above and below. A
    // 100 by 200 hull gets min(1.76, 0.88) = 0.88, becomes 88 by 176 and lands at (56, 7).
    const float scale = std::min((w - 24) / static_cast<float>(hull.width),
                                 (h - 14) / static_cast<float>(hull.height));
    const float hw = hull.width * scale, hh = hull.height * scale;
    c.Shadow(Ellipse({w * 0.5f, h * 0.5f + 8}, hw * 0.32f, hh * 0.45f), {0, 0}, 12,
             Color(0, 0.05f, 0.15f, 0.45f));
    // The ship gets its own canvas so that trimming it to the window does not cut into the sea
    // already painted on `c`.
    Canvas ship(L::kWindowWidth, L::kWindowHeight);
    ship.DrawImage(hull, {(w - hw) * 0.5f, (h - hh) * 0.5f}, scale);
    // Only what falls inside the window's rounded corners.
    ship.Erase(Subtract(Everywhere(w, h), window));
    c.Draw(ship, 0, 0);
    c.InnerShade(window, 10, p::kInk.WithAlpha(0.4f));
    return Finish(c, 100);
}

ArtImage DrawUpgradeBadge() {
    Canvas c(64, 64);
    const Vec2 o{32, 31};
    ToonStyle t;
    t.outline = 3;
    ToonFill(c, Circle(o, 25),
             Paint::Vertical(o.y - 25, o.y + 25, Lighten(p::kGreen, 0.3f), Darken(p::kGreen, 0.2f)),
             t);
    // The stem starts 3 pixels above the base of the triangle, so the two overlap and the outline
    // runs around them as one shape.
    const Shape arrow = Union(Polygon({{o.x, o.y - 17}, {o.x + 15, o.y - 1}, {o.x - 15, o.y - 1}}),
                              RoundedRect(o.x - 6, o.y - 4, 12, 20, 2));
    c.Fill(Inflate(arrow, 2), p::kInk);
    c.Fill(arrow, p::kWhite);
    return Finish(c, 100);
}

std::string CardBackgroundName(int rarity) {
    return std::string("card/face/") + RarityName(rarity);
}

std::string CardArtName(const std::string& styleName, int tier) {
    return "card/art/" + styleName + "/t" + std::to_string(std::clamp(tier, 1, 3));
}

void AddCardFaceArt(ArtKit& kit) {
    for (int rarity = 0; rarity < 4; ++rarity)
        kit.AddLazy(CardBackgroundName(rarity), [rarity] { return DrawCardBackground(rarity); });
    kit.AddLazy(kUpgradeBadgeName, [] { return DrawUpgradeBadge(); });
    // Each painter captures the style and tier by value, since it runs after these loops have
    // ended.
    for (const HullStyle& style : ShipStyles::Builtin()) {
        for (int tier = 1; tier <= 3; ++tier)
            kit.AddLazy(CardArtName(style.name, tier),
                        [style, tier] { return DrawCardArt(style, tier); });
    }
}

}  // namespace game::art
